/*
 * Picks a subcommand from a table by the first argument and runs its handler on the rest. Entries
 * come in through Add, and the argc/argv overload of Run only converts its input and passes the
 * standard streams on. Help goes to `out` with success, usage errors go to `err`, and otherwise
 * the handler's return value becomes the exit code.
 */
#include "tools/sim/SimCommandLine.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include <fmt/format.h>

void SimCommandLine::Add(Command command) { commands.push_back(std::move(command)); }

std::string SimCommandLine::Usage() const {
    std::size_t width = 0;
    for (const Command& command : commands) {
        // The 1 is the space between name and arguments: "play" with "<folder>" needs 4 + 1 + 8 =
        // 13 columns. The widest entry sets where the summaries line up.
        width = std::max(width, command.name.size() + 1 + command.arguments.size());
    }
    std::string text = fmt::format("usage: {} <command> [arguments]\n\ncommands:\n", programName);
    for (const Command& command : commands) {
        text += fmt::format("  {:<{}}  {}\n", command.name + " " + command.arguments, width, command.summary);
    }
    return text;
}

int SimCommandLine::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) const {
    if (arguments.empty()) {
        err << Usage();
        return kExitUsage;
    }
    const std::string& name = arguments.front();
    if (name == "help" || name == "--help" || name == "-h") {
        out << Usage();
        return kExitOk;
    }
    // With duplicate names, the entry added first wins.
    auto command = std::find_if(commands.begin(), commands.end(), [&name](const Command& c) { return c.name == name; });
    if (command == commands.end()) {
        err << fmt::format("{}: unknown command \"{}\"\n\n", programName, name) << Usage();
        return kExitUsage;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    const int count = static_cast<int>(rest.size());
    // The count excludes the subcommand's name, and kAnyCount lifts only the upper limit.
    if (count < command->minArguments || (command->maxArguments != kAnyCount && count > command->maxArguments)) {
        err << fmt::format("usage: {} {} {}\n  {}\n", programName, command->name, command->arguments, command->summary);
        return kExitUsage;
    }
    // Calling an empty std::function would throw, so an entry without a handler stops here.
    if (!command->handler) {
        err << fmt::format("{}: the command \"{}\" is not part of this build yet\n", programName, name);
        return kExitUsage;
    }
    return command->handler(rest, out);
}

int SimCommandLine::Run(int argc, char** argv) const {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Run(arguments, std::cout, std::cerr);
}
