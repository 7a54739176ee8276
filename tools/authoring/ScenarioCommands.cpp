/*
 * Describes three commands as records holding a name, argument help, a summary, the smallest and
 * largest number of arguments, and a lambda that does the work and returns the exit status. The
 * author and pack lambdas read arguments[0] and arguments[1] directly, relying on those bounds
 * being enforced before they run. They print one line on success, while validate writes a full
 * report for each folder.
 */
#include "tools/authoring/ScenarioCommands.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "tools/authoring/ScenarioAuthoring.h"
#include "tools/authoring/ScenarioPackager.h"
#include "tools/authoring/ScenarioValidator.h"

namespace {

// Reading a damaged file logs the same reason the report prints; the report is enough.
class QuietLog {
public:
    QuietLog() { engine::Debug::SetConsoleEnabled(false); }
    // Runs however the scope is left, an exception included, so the console does not stay off.
    ~QuietLog() { engine::Debug::SetConsoleEnabled(true); }
    // A copy's destructor would switch the console back on while the first guard was still in
    // scope.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace

SimCommandLine::Command ScenarioCommands::Author() {
    return {"author",
            "<layout.json> <scenario folder>",
            "writes a scenario folder from a layout file with the game's own managers",
            2,
            2,
            [](const std::vector<std::string>& arguments, std::ostream& out) {
                // Nothing goes to out on failure; the reasons are in the log.
                if (!ScenarioAuthoring::AuthorFile(arguments[0], arguments[1])) return SimCommandLine::kExitFailure;
                out << fmt::format("Authored {} from {}\n", arguments[1], arguments[0]);
                return SimCommandLine::kExitOk;
            }};
}

SimCommandLine::Command ScenarioCommands::Pack() {
    return {"pack",
            "<folder> <zip>",
            "zips a scenarios root (one folder per scenario) into a package",
            2,
            2,
            [](const std::vector<std::string>& arguments, std::ostream& out) {
                if (!ScenarioPackager::Pack(arguments[0], arguments[1])) return SimCommandLine::kExitFailure;
                out << fmt::format("Packed {} into {}\n", arguments[0], arguments[1]);
                return SimCommandLine::kExitOk;
            }};
}

SimCommandLine::Command ScenarioCommands::Validate() {
    return {"validate",
            "<scenario folder>...",
            "checks scenario folders; one line per problem, exit 1 on any",
            1,
            SimCommandLine::kAnyCount,
            [](const std::vector<std::string>& arguments, std::ostream& out) {
                // Only ever moves from OK to failure. One bad folder among several good ones
                // therefore decides the exit status, and the remaining folders are still checked.
                int status = SimCommandLine::kExitOk;
                for (const std::string& folder : arguments) {
                    // Declared outside the inner block so that it outlives the guard, which covers
                    // only the validation and not the report.
                    ScenarioValidator::Result result;
                    {
                        QuietLog quiet;
                        result = ScenarioValidator::Validate(folder);
                    }
                    for (const ScenarioValidator::Problem& problem : result.problems) {
                        // A problem with no file concerns the folder as a whole, so the folder's
                        // own path is printed.
                        const std::string where =
                            problem.file.empty() ? folder : (std::filesystem::path(folder) / problem.file).string();
                        out << where << ": " << problem.what << "\n";
                    }
                    if (result.Ok()) {
                        out << fmt::format("OK {}: {} computer side{}, {} nodes, {} connections\n", folder,
                                           result.computerSides, result.computerSides == 1 ? "" : "s", result.nodes,
                                           result.connections);
                    } else {
                        out << fmt::format("FAILED {}: {} problem{}\n", folder, result.problems.size(),
                                           result.problems.size() == 1 ? "" : "s");
                        status = SimCommandLine::kExitFailure;
                    }
                }
                return status;
            }};
}
