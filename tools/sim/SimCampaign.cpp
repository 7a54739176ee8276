/*
 * Plays every catalogue scenario in a child process of this same program and gathers the results
 * into a table or a JSON array. Run checks the catalogue, makes a temporary root folder and passes
 * both to PlayAll, which keeps up to the allowed number of children running and waits on their
 * output pipes. A child's output goes through ReadChildResult, which always yields a result, so a
 * scenario that could not be played still has its row. Results are stored by catalogue position,
 * whatever order the children end in.
 */
#include "tools/sim/SimCampaign.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/files/Folders.h"
#include "engine/files/JsonText.h"
#include "engine/widgets/NumberText.h"
#include "scenarios/ScenariosContentSettings.h"
#include "tools/sim/SimChildProcess.h"
#include "tools/sim/SimDataFolders.h"
#include "tools/sim/SimTemporaryFolder.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// One scenario's child while it runs.
struct RunningChild {
    // The position in the catalogue and in the result list alike; it stays right when the list of
    // running children shrinks.
    std::size_t index = 0;
    std::unique_ptr<SimChildProcess> process;
    fs::path errorFile;
};

// The last few lines of a text that hold something, joined with " | ".
std::string LastLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    }
    std::string tail;
    // With 5 lines and a count of 3 this starts at index 2; with no more lines than asked for it
    // starts at 0, which also avoids an unsigned wrap-around.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        tail += tail.empty() ? lines[i] : " | " + lines[i];
    }
    return tail;
}

// A file that cannot be opened gives an empty string, so a child without an error log merely loses
// the detail in its message.
std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Fills in the catalogue details the child would have reported, so that a failure appears in the
// table under its own order number and folder.
SimBattleResult FailedFor(const ScenarioInfo& entry, std::string error) {
    SimBattleResult result;
    result.scenario = entry.ScenarioDirectoryName();
    result.directory = entry.ScenarioDirectoryName();
    result.orderNo = entry.OrderNo();
    result.scenarioId = entry.ScenarioId();
    result.player = std::string(ToString(SimPlayerMode::AI));
    result.outcome = SimOutcome::Failed;
    result.error = std::move(error);
    return result;
}

// The child's own data folder, holding the scenario's folder when the normal root has it.
bool PrepareChildFolders(const fs::path& childRoot, const std::string& scenarioFolder, const fs::path& normalRoot,
                         const std::string& rootName, std::string& error) {
    std::error_code code;
    fs::create_directories(childRoot / "data" / rootName, code);
    // Each step runs only while the code is clear, so the message below reports the first failure
    // and no later step overwrites it.
    if (!code) fs::create_directories(childRoot / "config", code);
    const fs::path source = normalRoot / scenarioFolder;
    // A separate code, because a scenario without a folder in the normal root is no error: the
    // child then simply starts without a copy.
    std::error_code missing;
    if (!code && fs::is_directory(source, missing)) {
        // Copied rather than shared, so that changes a child makes in its own data folder stay out
        // of the normal one.
        fs::copy(source, childRoot / "data" / rootName / scenarioFolder, fs::copy_options::recursive, code);
    }
    if (code) {
        error = fmt::format("cannot prepare the child's folders in {}: {}", childRoot.string(), code.message());
        return false;
    }
    return true;
}

}  // namespace

SimCampaign::SimCampaign(SimCampaignOptions options, std::string selfExecutable)
    : options_(options), selfExecutable_(std::move(selfExecutable)) {
    // hardware_concurrency may return 0 when the count is unknown. At least one job is needed, or
    // PlayAll would never start a child and its loop would not end.
    if (options_.jobs == 0) options_.jobs = std::max(1u, std::thread::hardware_concurrency());
}

int SimCampaign::Run() {
    const std::vector<ScenarioInfo>& entries = ScenariosContentSettings::Instance().ScenariosCollection();
    if (entries.empty()) {
        std::fprintf(stderr, "corvane-sim campaign: the scenario catalogue (Settings/%s.json) lists no scenario\n",
                     std::string(ScenariosContentSettings::kAssetName).c_str());
        // Keeps standard output valid JSON for a reader even though there is nothing to play; the
        // message itself goes to stderr.
        if (options_.json) std::printf("[]\n");
        return kExitFailed;
    }
    // Must stay alive until PlayAll returns, as the children's data, config and error logs all lie
    // below it.
    SimTemporaryFolder root("corvane-sim-campaign-");
    if (!root.Exists()) {
        std::fprintf(stderr, "corvane-sim campaign: %s\n", root.Error().c_str());
        return kExitFailed;
    }
    const std::vector<SimBattleResult> results = PlayAll(entries, root.Path());
    if (options_.json) {
        std::printf("%s\n", JsonArray(results).dump().c_str());
    } else {
        std::fputs(Table(results).c_str(), stdout);
    }
    std::fflush(stdout);
    return ExitCode(results);
}

// This has to remain a command line that ParsePlay accepts. Seed and limit are passed even when
// they are the defaults, and --json is needed because ReadChildResult parses the output.
std::vector<std::string> SimCampaign::ChildArguments(const std::string& folder, const SimCampaignOptions& options) {
    return {"play",
            folder,
            "--seed",
            std::to_string(options.seed),
            "--player",
            std::string(ToString(SimPlayerMode::AI)),
            "--json",
            "--max-minutes",
            numbertext::FloatToText(options.maxMinutes)};
}

SimBattleResult SimCampaign::ReadChildResult(const ScenarioInfo& entry, const std::string& output, int exitCode,
                                             const std::string& errorOutput) {
    const std::optional<nlohmann::json> json = engine::ParseJsonText(output);
    std::optional<SimBattleResult> result = json ? SimBattleResult::FromJson(*json) : std::nullopt;
    // A readable result counts whatever the exit code says: a battle stopped by its time limit
    // exits with 3 and is still a proper result. The code is used only in the message below.
    if (result) return *result;
    const std::string tail = LastLines(errorOutput, 3);
    return FailedFor(entry, fmt::format("the child exited with code {} without a result{}{}", exitCode,
                                        tail.empty() ? "" : ": ", tail));
}

std::string SimCampaign::Table(const std::vector<SimBattleResult>& results) {
    // The least widths are the lengths of the headings "Folder" and "Winner"; "failed" in the
    // winner column has 6 letters too. All rows are measured before the first is written, so the
    // columns line up.
    std::size_t folderWidth = 6;
    std::size_t winnerWidth = 6;
    for (const SimBattleResult& result : results) {
        folderWidth = std::max(folderWidth, result.scenario.size());
        winnerWidth = std::max(winnerWidth, result.outcome == SimOutcome::Failed ? 6 : result.WinnerText().size());
    }
    std::string text = fmt::format("{:>5}  {:<{}}  {:<{}}  {:>8}  {:>5}  {:>8}\n", "Order", "Folder", folderWidth,
                                   "Winner", winnerWidth, "Time", "Stars", "K-points");
    int won = 0;
    std::string failures;
    for (const SimBattleResult& result : results) {
        if (result.outcome == SimOutcome::Won) ++won;
        if (result.outcome == SimOutcome::Failed) {
            text += fmt::format("{:>5}  {:<{}}  {:<{}}  {:>8}  {:>5}  {:>8}\n", result.orderNo, result.scenario,
                                folderWidth, "failed", winnerWidth, "-", "-", "-");
            // Collected apart and appended after the summary, since error texts are too long for a
            // column.
            failures += fmt::format("{}: {}\n", result.scenario, result.error);
            continue;
        }
        const std::string time =
            result.outcome == SimOutcome::Unfinished ? ">" + result.BattleTimeText() : result.BattleTimeText();
        text += fmt::format("{:>5}  {:<{}}  {:<{}}  {:>8}  {:>5}  {:>8}\n", result.orderNo, result.scenario,
                            folderWidth, result.WinnerText(), winnerWidth, time, result.stars, result.kPoints);
    }
    text += fmt::format("The player won {} of {} scenarios.\n", won, results.size());
    return text + failures;
}

nlohmann::json SimCampaign::JsonArray(const std::vector<SimBattleResult>& results) {
    nlohmann::json array = nlohmann::json::array();
    for (const SimBattleResult& result : results) array.push_back(result.ToJson());
    return array;
}

int SimCampaign::ExitCode(const std::vector<SimBattleResult>& results) {
    // all_of is true for an empty list, which would otherwise report success without a single win.
    if (results.empty()) return kExitFailed;
    const bool allWon = std::all_of(results.begin(), results.end(),
                                    [](const SimBattleResult& result) { return result.outcome == SimOutcome::Won; });
    return allWon ? kExitFinished : kExitFailed;
}

// Alternates between filling free slots and waiting for output until every entry has a result.
// Each entry is counted in finished exactly once, whether its child ended, could not be started or
// never got its folders; a path that missed the count would leave the loop running forever.
std::vector<SimBattleResult> SimCampaign::PlayAll(const std::vector<ScenarioInfo>& entries, const fs::path& root) {
    const std::string rootName = ScenariosContentSettings::Instance().ScenariosOfficialRootFolderName();
    const fs::path normalRoot = engine::Folders::PersistentDataPath() / rootName;
    // Progress lines are for a person watching: they are left out with --json and when stderr is
    // redirected.
    const bool showProgress = !options_.json && ::isatty(::fileno(stderr)) != 0;

    // Sized up front so that each result can be written to its own slot as soon as it is known.
    std::vector<SimBattleResult> results(entries.size());
    std::vector<RunningChild> running;
    std::size_t next = 0;
    std::size_t finished = 0;
    // Stores the result but leaves the child in the running list; the caller has to remove it.
    // Waiting comes first, so the output and the error log are read after the child has ended.
    auto finish = [&](RunningChild& child) {
        const int exitCode = child.process->Wait();
        results[child.index] =
            ReadChildResult(entries[child.index], child.process->Output(), exitCode, ReadFile(child.errorFile));
        ++finished;
        if (showProgress) {
            const SimBattleResult& result = results[child.index];
            std::fprintf(stderr, "[%zu/%zu] %s: %s\n", finished, entries.size(), result.scenario.c_str(),
                         result.outcome == SimOutcome::Failed
                             ? "failed"
                             : fmt::format("{}, {}", ToString(result.outcome), result.BattleTimeText()).c_str());
        }
    };

    while (finished < entries.size()) {
        while (running.size() < options_.jobs && next < entries.size()) {
            const std::size_t index = next++;
            const ScenarioInfo& entry = entries[index];
            // Numbered from 1, so the first entry gets "001". Each child has a folder of its own
            // and those running side by side do not share files.
            const fs::path childRoot = root / fmt::format("{:03}", index + 1);
            std::string error;
            if (!PrepareChildFolders(childRoot, entry.ScenarioDirectoryName(), normalRoot, rootName, error)) {
                results[index] = FailedFor(entry, error);
                ++finished;
                // Continues the inner loop, so the slot goes to the next scenario at once.
                continue;
            }
            // The two variables point the child at the folders just prepared instead of the normal
            // ones.
            const std::vector<std::string> environment = SimChildProcess::EnvironmentWith({
                {SimDataFolders::kDataVariable, (childRoot / "data").string()},
                {SimDataFolders::kConfigVariable, (childRoot / "config").string()},
            });
            RunningChild child{index, nullptr, childRoot / "stderr.log"};
            child.process =
                SimChildProcess::Start(selfExecutable_, ChildArguments(entry.ScenarioDirectoryName(), options_),
                                       environment, child.errorFile, error);
            if (child.process == nullptr) {
                results[index] = FailedFor(entry, error);
                ++finished;
                continue;
            }
            running.push_back(std::move(child));
        }
        // Happens when none of the remaining children could be started. Polling no descriptors
        // without a timeout would block for good; here the outer condition ends the loop instead.
        if (running.empty()) continue;

        // Rebuilt each round in the order of the running list, so that index i means the same
        // child in both.
        std::vector<pollfd> descriptors;
        descriptors.reserve(running.size());
        for (const RunningChild& child : running) {
            descriptors.push_back({child.process->OutputDescriptor(), POLLIN, 0});
        }
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0) {
            // A signal only interrupted the wait, so the round starts again.
            if (errno == EINTR) continue;
            // Without poll the children are read to their end one after the other.
            for (RunningChild& child : running) finish(child);
            running.clear();
            continue;
        }
        // Goes backwards because erasing shifts only the later children, which are already
        // handled. If child 1 of 0 to 2 ends, child 2 moves to its place and the loop goes on with
        // 0, still matching its descriptor.
        for (std::size_t i = running.size(); i-- > 0;) {
            // Any event counts, not just POLLIN: poll also reports a hang-up or an error unasked,
            // and ReadOutput must run then to notice the end.
            if (descriptors[i].revents == 0) continue;
            // The end of a child's output is the end of the child.
            if (!running[i].process->ReadOutput()) {
                finish(running[i]);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return results;
}

}  // namespace sim
