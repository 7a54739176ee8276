#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The subcommand table of corvane-sim: each entry names a subcommand, its arguments, a line
// of help and its handler. Run picks the entry named by the first argument; no argument, an
// unknown name or a wrong number of arguments prints the usage and exits 2. An entry without
// a handler is listed but not part of this build.
class SimCommandLine {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kAnyCount = -1;

    // Gets the arguments after the subcommand; prints its report to `out`.
    using Handler = std::function<int(const std::vector<std::string>& arguments, std::ostream& out)>;

    struct Command {
        std::string name;
        std::string arguments;
        std::string summary;
        int minArguments = 0;
        int maxArguments = kAnyCount;
        Handler handler;
    };

    explicit SimCommandLine(std::string programName = "corvane-sim") : programName(std::move(programName)) {}

    void Add(Command command);
    const std::vector<Command>& Commands() const { return commands; }

    std::string Usage() const;
    int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) const;
    int Run(int argc, char** argv) const;

private:
    std::string programName;
    std::vector<Command> commands;
};
