/*
 * Turns the command-line arguments of the two commands into option structs and builds their usage
 * texts. Each parse runs one walker over the arguments: the loop picks a branch by option name,
 * the branch may pull a value out of the walker, and the loop then steps on. A reader that refuses
 * its input returns false and writes the reason to a string that is the result's own error field.
 * The first refusal ends the parse, and the options reach the result only after the last argument
 * has passed.
 */
#include "tools/sim/SimArguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace sim {

namespace {

// Walks the arguments, splitting "--name=value" and handing values to the option handlers.
class ArgumentWalker {
public:
    // Only a reference is kept, so the vector must outlive the walker; both parse loops use a
    // walker that lives no longer than their own parameter.
    explicit ArgumentWalker(const std::vector<std::string>& args) : args_(args) {}

    bool Done() const { return index_ >= args_.size(); }
    // Must not be called once Done() is true, as the index is not checked; Name, TakeValue and
    // HasInlineValue read through it and share that rule.
    const std::string& Current() const { return args_[index_]; }
    void Next() { ++index_; }

    // The option's name (without a "=value" part).
    std::string_view Name() const {
        const std::string& arg = Current();
        const std::size_t equals = arg.find('=');
        // Only arguments starting with "--" are split, so a scenario path such as "maps/a=b" keeps
        // its "=" and "-h=1" stays whole and matches no option. The view points into the argument
        // itself and stays valid when the walker moves on.
        return equals == std::string::npos || !arg.starts_with("--") ? std::string_view(arg)
                                                                     : std::string_view(arg).substr(0, equals);
    }

    // The option's value: after "=", else the next argument; none when there is none.
    std::optional<std::string> TakeValue() {
        const std::string& arg = Current();
        const std::size_t equals = arg.find('=');
        // The split is at the first "=", so "--log=a=b" gives "a=b", and "--log=" gives an empty
        // string, which is not the same as no value.
        if (arg.starts_with("--") && equals != std::string::npos) return arg.substr(equals + 1);
        if (index_ + 1 >= args_.size()) return std::nullopt;
        // Moves onto the value, so that the loop's Next() steps past it. The next argument is
        // taken whatever it looks like: "--max-minutes -5" hands "-5" to the number check instead
        // of treating it as an option.
        ++index_;
        return args_[index_];
    }

    bool HasInlineValue() const { return Current().starts_with("--") && Current().find('=') != std::string::npos; }

private:
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
};

// Accepts plain decimal digits that fill the whole text. On false the value may already have
// changed ("12x" stores 12 before the trailing "x" is noticed), which does no harm here because a
// refused parse drops its options.
bool ParseUnsigned(const std::string& text, std::uint32_t& value) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches values too large for 32 bits, such as 4294967296; the pointer check
    // catches anything left over after the digits.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParsePositiveFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so finiteness is checked separately. "0.5" and "1e2"
    // pass, while "0", "-5" and "10min" do not.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value) && value > 0.0f;
}

// The value of an option that needs one, or an error naming the option.
std::optional<std::string> RequireValue(ArgumentWalker& walker, std::string& error) {
    // Copied while the walker still stands on the option; after a successful TakeValue the current
    // argument may be the value instead.
    const std::string name(walker.Name());
    std::optional<std::string> value = walker.TakeValue();
    if (!value) error = fmt::format("option {} needs a value", name);
    return value;
}

// Leaves the error of RequireValue in place when the value is absent and writes its own only for a
// value that is no valid number. ReadMaxMinutes follows the same pattern.
bool ReadSeed(ArgumentWalker& walker, std::uint32_t& seed, std::string& error) {
    const std::optional<std::string> value = RequireValue(walker, error);
    if (!value) return false;
    if (!ParseUnsigned(*value, seed)) {
        error = fmt::format("--seed takes a whole number from 0 to {}, not \"{}\"",
                            std::numeric_limits<std::uint32_t>::max(), *value);
        return false;
    }
    return true;
}

bool ReadMaxMinutes(ArgumentWalker& walker, float& minutes, std::string& error) {
    const std::optional<std::string> value = RequireValue(walker, error);
    if (!value) return false;
    if (!ParsePositiveFloat(*value, minutes)) {
        error = fmt::format("--max-minutes takes a number of minutes above 0, not \"{}\"", *value);
        return false;
    }
    return true;
}

// A flag given a value ("--json=yes") is refused rather than silently read as set.
bool ReadFlag(const ArgumentWalker& walker, bool& flag, std::string& error) {
    // "--json=" is refused as well, since an empty value after "=" still counts as given.
    if (walker.HasInlineValue()) {
        error = fmt::format("option {} takes no value", walker.Name());
        return false;
    }
    flag = true;
    return true;
}

}  // namespace

// Gives the same words that --player accepts, so the campaign can pass the result straight to a
// child's command line.
std::string_view ToString(SimPlayerMode mode) { return mode == SimPlayerMode::AI ? "ai" : "idle"; }

// Ends in one of three ways: options set, help set, or error filled with options left empty.
// Arguments are handled from left to right, so a repeated option overrides the earlier one
// ("--seed 1 --seed 2" gives 2), while a second scenario is an error.
SimParsed<SimPlayOptions> SimArguments::ParsePlay(const std::vector<std::string>& args) {
    SimParsed<SimPlayOptions> parsed;
    SimPlayOptions options;
    std::string& error = parsed.error;
    bool scenarioGiven = false;
    for (ArgumentWalker walker(args); !walker.Done(); walker.Next()) {
        const std::string_view name = walker.Name();
        bool ok = true;
        if (name == "--help" || name == "-h") {
            // Help wins over whatever follows it and needs no scenario, but a bad argument before
            // it has already ended the parse with an error.
            parsed.help = true;
            return parsed;
        } else if (name == "--seed") {
            ok = ReadSeed(walker, options.seed, error);
        } else if (name == "--player") {
            const std::optional<std::string> value = RequireValue(walker, error);
            // Without a value the error is already written, so the branches below test ok first
            // and neither read the empty optional nor overwrite the message.
            ok = value.has_value();
            if (ok && *value == "ai") {
                options.player = SimPlayerMode::AI;
            } else if (ok && *value == "idle") {
                options.player = SimPlayerMode::Idle;
            } else if (ok) {
                error = fmt::format("--player takes \"ai\" or \"idle\", not \"{}\"", *value);
                ok = false;
            }
        } else if (name == "--max-minutes") {
            ok = ReadMaxMinutes(walker, options.maxMinutes, error);
        } else if (name == "--json") {
            ok = ReadFlag(walker, options.json, error);
        } else if (name == "--keep-data") {
            ok = ReadFlag(walker, options.keepData, error);
        } else if (name == "--verbose") {
            ok = ReadFlag(walker, options.verbose, error);
        } else if (name == "--log") {
            const std::optional<std::string> value = RequireValue(walker, error);
            ok = value.has_value() && !value->empty();
            // Covers "--log=" and an empty next argument; an absent value keeps the message from
            // RequireValue. An empty logFile stands for no file, so it cannot be accepted as a
            // name.
            if (value && value->empty()) error = "--log needs a file name";
            if (ok) options.logFile = *value;
        } else if (name == "--consent") {
            const std::optional<std::string> value = RequireValue(walker, error);
            ok = value.has_value() && (*value == "accept" || *value == "decline");
            if (value && !ok) error = fmt::format("--consent takes \"accept\" or \"decline\", not \"{}\"", *value);
            if (ok) options.consentAccept = *value == "accept";
        } else if (name.starts_with("-") && name != "-") {
            error = fmt::format("unknown option {}", name);
            ok = false;
        } else if (scenarioGiven) {
            error = fmt::format("one scenario at a time: \"{}\" and \"{}\" were both given", options.scenario,
                                walker.Current());
            ok = false;
        } else if (walker.Current().empty()) {
            error = "the scenario is an empty name";
            ok = false;
        } else {
            // Takes the whole argument, which for anything without a leading "--" is also what
            // Name() returns.
            options.scenario = walker.Current();
            scenarioGiven = true;
        }
        if (!ok) return parsed;
    }
    if (!scenarioGiven) {
        error = "no scenario given: name a catalogue folder or a scenario folder's path";
        return parsed;
    }
    // Nothing is stored before this point, so a caller never sees half-read options.
    parsed.options = std::move(options);
    return parsed;
}

// Follows the same scheme as ParsePlay, but any argument that is not an option is refused, and so
// is a lone "-".
SimParsed<SimCampaignOptions> SimArguments::ParseCampaign(const std::vector<std::string>& args) {
    SimParsed<SimCampaignOptions> parsed;
    SimCampaignOptions options;
    std::string& error = parsed.error;
    for (ArgumentWalker walker(args); !walker.Done(); walker.Next()) {
        const std::string_view name = walker.Name();
        bool ok = true;
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            return parsed;
        } else if (name == "--jobs") {
            const std::optional<std::string> value = RequireValue(walker, error);
            std::uint32_t jobs = 0;
            ok = value.has_value();
            // An explicit 0 is refused because 0 is the field's own mark for "not given", which
            // the campaign replaces with the hardware's thread count.
            if (ok && (!ParseUnsigned(*value, jobs) || jobs == 0)) {
                error = fmt::format("--jobs takes a number of children above 0, not \"{}\"", *value);
                ok = false;
            }
            options.jobs = jobs;
        } else if (name == "--seed") {
            ok = ReadSeed(walker, options.seed, error);
        } else if (name == "--max-minutes") {
            ok = ReadMaxMinutes(walker, options.maxMinutes, error);
        } else if (name == "--json") {
            ok = ReadFlag(walker, options.json, error);
        } else if (name.starts_with("-")) {
            error = fmt::format("unknown option {}", name);
            ok = false;
        } else {
            error =
                fmt::format("campaign takes no scenario (it plays the whole catalogue), not \"{}\"", walker.Current());
            ok = false;
        }
        if (!ok) return parsed;
    }
    parsed.options = options;
    return parsed;
}

std::string SimArguments::PlayUsage() {
    // The defaults are filled in from the constants that initialise the option structs, so the
    // text follows them. A literal brace added to this text would have to be doubled for the
    // formatter.
    return fmt::format(
        "usage: corvane-sim play <scenario> [--seed N] [--player ai|idle] [--max-minutes M] [--json]\n"
        "                        [--keep-data] [--verbose] [--log FILE] [--consent accept|decline]\n"
        "  Plays one battle headless at full speed, from the start-up scene to its end.\n"
        "  <scenario>       a folder name of the scenario catalogue, or the path of a scenario folder\n"
        "                   (anything with a \"/\"; played as an uncatalogued scenario unless its folder\n"
        "                   name is in the catalogue)\n"
        "  --seed N         seed of the game's random source (default {0})\n"
        "  --player ai      the AI plays the player's side too (default); idle: nobody plays it\n"
        "  --max-minutes M  battle-time limit in minutes (default {1}); the result is then \"unfinished\"\n"
        "  --json           print the result as one JSON object\n"
        "  --keep-data      play in the normal data and config folders (the result is saved there);\n"
        "                   by default a run uses fresh temporary ones and leaves the player's save alone\n"
        "  --verbose        the whole debug log on stderr (otherwise only its errors)\n"
        "  --log FILE       also write the debug log to FILE\n"
        "  --consent A      the data-privacy answer where a window would ask (default accept)\n"
        "  Exit: 0 the battle ended, 1 the game or scenario could not be loaded, 2 bad arguments,\n"
        "        3 the time limit came first.\n",
        SimPlayOptions::kDefaultSeed, SimPlayOptions::kDefaultMaxMinutes);
}

std::string SimArguments::CampaignUsage() {
    return fmt::format(
        "usage: corvane-sim campaign [--jobs N] [--seed N] [--max-minutes M] [--json]\n"
        "  Plays every scenario of the catalogue, in its order, each in a child process of its own with\n"
        "  the AI playing the player's side, and prints a table of the results.\n"
        "  --jobs N         at most N children at once (default: one per hardware thread)\n"
        "  --seed N         seed handed to every child (default {0})\n"
        "  --max-minutes M  battle-time limit of each scenario in minutes (default {1})\n"
        "  --json           print one JSON array of the children's results\n"
        "  Exit: 0 when the player won every scenario, 1 otherwise, 2 bad arguments.\n",
        SimPlayOptions::kDefaultSeed, SimPlayOptions::kDefaultMaxMinutes);
}

bool SimArguments::IsScenarioPath(std::string_view scenario) {
    // "." and ".." are named separately because they are paths without a slash. "maps/one" is a
    // path, "one" a catalogue name.
    return scenario == "." || scenario == ".." || scenario.find('/') != std::string_view::npos;
}

}  // namespace sim
