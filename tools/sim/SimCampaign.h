#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioInfo.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"

namespace sim {

// Plays every scenario of the catalogue, in its order, each in a child process of its own:
// the executable given (the headless player itself) runs "play <folder> --seed N --player ai
// --json [--max-minutes M]" with its own temporary CORVANE_DATA_HOME and CORVANE_CONFIG_HOME,
// so that no two children share a file. Each child's data folder is given the scenario's folder
// from the normal scenarios root when it is there (else the child's start-up has the shipped
// package). At most `jobs` children run at once. Their JSON results are gathered in catalogue
// order into a table, or one JSON array.
//
// The exit code is 0 only when the player won every scenario; a lost, unfinished or failed
// scenario, or an empty catalogue, gives 1.
class SimCampaign {
public:
    SimCampaign(SimCampaignOptions options, std::string selfExecutable);

    int Run();

    // The arguments of the child that plays one folder.
    static std::vector<std::string> ChildArguments(const std::string& folder, const SimCampaignOptions& options);
    // The result a child reported, or a failed one saying what went wrong with the child.
    static SimBattleResult ReadChildResult(const ScenarioInfo& entry, const std::string& output, int exitCode,
                                           const std::string& errorOutput);
    static std::string Table(const std::vector<SimBattleResult>& results);
    static nlohmann::json JsonArray(const std::vector<SimBattleResult>& results);
    static int ExitCode(const std::vector<SimBattleResult>& results);

private:
    std::vector<SimBattleResult> PlayAll(const std::vector<ScenarioInfo>& entries, const std::filesystem::path& root);

    SimCampaignOptions options_;
    std::string selfExecutable_;
};

}  // namespace sim
