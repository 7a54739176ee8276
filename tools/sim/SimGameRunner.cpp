#include "tools/sim/SimGameRunner.h"

#include <unistd.h>
#include <chrono>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ai/AIManager.h"
#include "common/Constants.h"
#include "common/SceneLabel.h"
#include "devtools/DeviceOptimizationManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/files/Folders.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameScenes.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"
#include "tools/sim/SimDataFolders.h"
#include "tools/sim/SimProgressBar.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager;

constexpr float kFramesPerSecond = 60.0f;

// The catalogue with the run's own entry for as long as the run lasts; whatever stood in for
// the shipped catalogue before is put back.
class CatalogueWithEntry {
public:
    explicit CatalogueWithEntry(const std::optional<ScenarioInfo>& entry) : active_(entry.has_value()) {
        if (!active_) return;
        if (ScenariosContentSettings::HasOverride()) previous_ = ScenariosContentSettings::Instance();
        ScenariosContentSettings catalogue = ScenariosContentSettings::Instance();
        catalogue.AddScenario(*entry);
        ScenariosContentSettings::SetOverride(std::move(catalogue));
    }
    ~CatalogueWithEntry() {
        if (active_) ScenariosContentSettings::SetOverride(std::move(previous_));
    }
    CatalogueWithEntry(const CatalogueWithEntry&) = delete;
    CatalogueWithEntry& operator=(const CatalogueWithEntry&) = delete;

private:
    bool active_;
    std::optional<ScenariosContentSettings> previous_;
};

// The debug log of a run: on stderr in full when verbose, else only its errors; also in a file
// when asked. The console is put back afterwards.
class RunLog {
public:
    RunLog(bool verbose, const std::string& file)
        : hasFile_(!file.empty()), consoleLevel_(engine::Debug::ConsoleLevel()) {
        engine::Debug::SetConsoleEnabled(verbose);
        engine::Debug::SetConsoleLevel(engine::LogLevel::Info);
        if (!verbose) {
            // On a terminal the line starts over the progress bar.
            const char* start = ::isatty(::fileno(stderr)) != 0 ? "\r\033[K" : "";
            listener_ = engine::Debug::AddListener([start](engine::LogLevel level, const std::string& line) {
                if (level != engine::LogLevel::Error) return;
                std::fprintf(stderr, "%s[error] %s\n", start, engine::Debug::ToConsoleText(line, false).c_str());
            });
        }
        if (hasFile_ && !engine::Debug::SetLogFile(file)) {
            std::fprintf(stderr, "corvane-sim: the log file %s cannot be opened\n", file.c_str());
        }
    }
    ~RunLog() {
        if (listener_ != 0) engine::Debug::RemoveListener(listener_);
        if (hasFile_) engine::Debug::SetLogFile({});
        engine::Debug::SetConsoleEnabled(true);
        engine::Debug::SetConsoleLevel(consoleLevel_);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

private:
    bool hasFile_;
    engine::LogLevel consoleLevel_;
    int listener_ = 0;
};

// A folder this run put into the scenarios root, removed at the end.
class FolderRemoval {
public:
    explicit FolderRemoval(fs::path folder) : folder_(std::move(folder)) {}
    ~FolderRemoval() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    FolderRemoval(const FolderRemoval&) = delete;
    FolderRemoval& operator=(const FolderRemoval&) = delete;

private:
    fs::path folder_;
};

// What the battle's listeners saw; outlives the engine whose events point at it.
struct BattleWatch {
    bool menuReached = false;
    bool scenarioLoaded = false;
    // Why the game refused the scenario before loading it; empty when it did not.
    std::string refusal;
    bool playerWon = false;
    bool playerLost = false;
    float winTimeMs = 0.0f;
};

template <class Predicate>
bool TickUntil(engine::Engine& engine, Predicate done, int frameLimit) {
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (done()) return true;
        engine.Tick();
    }
    return done();
}

// A stable id for a scenario outside the catalogue: the FNV-1a hash of its folder name, moved
// off the ids the catalogue uses and off "no id".
int UncataloguedScenarioId(const std::string& name, const ScenariosContentSettings& catalogue) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    int id = static_cast<int>(hash);
    auto taken = [&catalogue](int candidate) {
        if (candidate == Constants::DEFAULT_ID) return true;
        for (const ScenarioInfo& info : catalogue.ScenariosCollection()) {
            if (info.IDEqual(candidate)) return true;
        }
        return false;
    };
    while (taken(id)) ++id;
    return id;
}

// Copies a scenario folder into the scenarios root; an older folder of that name goes first.
bool CopyScenarioFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code code;
    if (fs::exists(to, code) && fs::equivalent(from, to, code)) return true;
    fs::remove_all(to, code);
    code.clear();
    fs::create_directories(to.parent_path(), code);
    if (!code) fs::copy(from, to, fs::copy_options::recursive, code);
    if (code) {
        error = fmt::format("cannot copy the scenario folder {} to {}: {}", from.string(), to.string(), code.message());
        return false;
    }
    return true;
}

}  // namespace

SimGameRunner::SimGameRunner(SimPlayOptions options) : options_(std::move(options)) {}

SimBattleResult SimGameRunner::Run() {
    SimBattleResult result;
    result.scenario = options_.scenario;
    result.seed = options_.seed;
    result.player = std::string(ToString(options_.player));
    result.maxMinutes = options_.maxMinutes;

    // Resolved before the folders move, so that the normal scenarios root is the caller's.
    ScenarioSource source;
    if (!ResolveScenario(source, result.error)) return result;
    result.directory = source.reportedDirectory;

    SimDataFolders folders(options_.keepData);
    if (!folders.Ready()) {
        result.error = folders.Error();
        return result;
    }
    CatalogueWithEntry catalogue(source.entry);
    RunLog log(options_.verbose, options_.logFile);
    engine::Random::Default().Seed(options_.seed);
    PlayGame(source, result);
    return result;
}

bool SimGameRunner::ResolveScenario(ScenarioSource& source, std::string& error) const {
    const ScenariosContentSettings& catalogue = ScenariosContentSettings::Instance();
    const std::string& argument = options_.scenario;
    if (SimArguments::IsScenarioPath(argument)) {
        std::error_code code;
        const fs::path folder = fs::weakly_canonical(fs::absolute(argument, code), code);
        if (code || !fs::is_directory(folder, code) || folder.filename().empty()) {
            error = fmt::format("there is no scenario folder at {}", argument);
            return false;
        }
        const std::string name = folder.filename().string();
        // Unique in the normal root too, where a run that keeps the normal folders copies it.
        source.directory = fmt::format("{}{}-{}", kPathFolderPrefix, static_cast<long>(::getpid()), name);
        source.reportedDirectory = name;
        source.copyFrom = folder;
        ScenarioInfo entry = catalogue.GetScenarioInfoByDirectory(name);
        if (entry.ScenarioDirectoryName() != name) {
            entry = ScenarioInfo(name, name, UncataloguedScenarioId(name, catalogue));
            entry.SetOrderNo(0);
        }
        entry.SetDirectoryName(source.directory);
        source.entry = std::move(entry);
        return true;
    }

    if (!ScenariosManager::IsValidDirectoryName(argument)) {
        error = fmt::format("\"{}\" is not a folder name", argument);
        return false;
    }
    if (catalogue.GetScenarioInfoByDirectory(argument).ScenarioDirectoryName() != argument) {
        error = fmt::format(
            "\"{}\" is not a scenario of the catalogue (Settings/{}.json); give a folder path, such as ./{}, to play "
            "a scenario outside it",
            argument, ScenariosContentSettings::kAssetName, argument);
        return false;
    }
    source.directory = argument;
    source.reportedDirectory = argument;
    if (!options_.keepData) {
        // Not created here: the normal data folder is only read.
        const fs::path normal =
            engine::Folders::PersistentDataPath() / catalogue.ScenariosOfficialRootFolderName() / argument;
        std::error_code code;
        if (fs::is_directory(normal, code)) source.copyFrom = normal;
        source.copyOnlyWhenMissing = true;
    }
    return true;
}

void SimGameRunner::PlayGame(const ScenarioSource& source, SimBattleResult& result) const {
    BattleWatch watch;
    std::optional<FolderRemoval> copiedFolder;
    engine::Engine engine;
    auto fail = [&result, &engine](std::string error) {
        result.outcome = SimOutcome::Failed;
        result.error = std::move(error);
        engine.RequestQuit();
    };

    DeviceOptimizationManager::AutoInitialize();
    // Battles at full speed need no drawings.
    GameScenes::Register(engine, false);
    engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return fail("the start-up scene has no game manager");
    AIManager* ai = AIManager::Instance();
    if (ai != nullptr) {
        ai->SetPlayerControlledByAI(options_.player == SimPlayerMode::AI);
    } else if (options_.player == SimPlayerMode::AI) {
        return fail("the game has no AI manager to play the player's side");
    }
    game->OnSceneLabelChanged.Subscribe(&watch, [&watch](SceneLabel label) {
        if (label == SceneLabel::MAIN_MENU) watch.menuReached = true;
    });
    if (!TickUntil(
            engine, [&watch] { return watch.menuReached; }, kStartFrameLimit)) {
        return fail(fmt::format("the main menu did not load within {} s of game time",
                                static_cast<int>(kStartFrameLimit / kFramesPerSecond)));
    }

    // After start-up, which may have refilled the scenarios root from the shipped package.
    const fs::path target = fs::path(ScenarioFilePath::GetScenariosRootPath()) / source.directory;
    std::error_code code;
    if (source.copyFrom && !(source.copyOnlyWhenMissing && fs::is_directory(target, code))) {
        std::string error;
        if (!CopyScenarioFolder(*source.copyFrom, target, error)) return fail(error);
        if (source.entry) copiedFolder.emplace(target);
    }
    if (!fs::is_directory(target, code)) {
        return fail(fmt::format("the scenario folder {} is neither in the scenarios root {} nor in the shipped package",
                                source.directory, target.parent_path().string()));
    }

    ScenariosManager* scenarios = ScenariosManager::Instance();
    GameEventsManager* events = GameEventsManager::Instance();
    TimeManager* clock = TimeManager::Instance();
    ScenarioDataManager* data = ScenarioDataManager::Instance();
    PlayerManager* player = PlayerManager::Instance();
    ParentsManager* parents = ParentsManager::Instance();
    if (scenarios == nullptr || events == nullptr || clock == nullptr || data == nullptr || player == nullptr ||
        parents == nullptr) {
        return fail(
            "the game lacks one of the managers a battle needs (ScenariosManager, GameEventsManager, TimeManager, "
            "ScenarioDataManager, PlayerManager, ParentsManager)");
    }
    scenarios->OnGameScenarioLoaded.Subscribe(&watch, [&watch] { watch.scenarioLoaded = true; });
    scenarios->OnScenarioRefused.Subscribe(&watch, [&watch](const std::string& why) { watch.refusal = why; });
    events->OnPlayerWinScenario.Subscribe(&watch, [&watch](float timeMs) {
        watch.playerWon = true;
        watch.winTimeMs = timeMs;
    });
    events->OnPlayerLooseScenario.Subscribe(&watch, [&watch] { watch.playerLost = true; });

    // Unattended: no question about a battle kept in the data folder.
    game->StartGameScene(source.directory);
    if (!watch.refusal.empty()) return fail(watch.refusal);
    if (!TickUntil(
            engine, [&watch] { return watch.scenarioLoaded; }, kLoadFrameLimit)) {
        return fail(fmt::format("the scenario {} did not load within {} s of game time", source.directory,
                                static_cast<int>(kLoadFrameLimit / kFramesPerSecond)));
    }
    if (const ScenarioInfo* info = scenarios->CurrentScenarioInfo()) {
        result.orderNo = info->OrderNo();
        result.scenarioId = info->ScenarioId();
    }
    const int kPointsBefore = player->Wallet().KPointsAmmount();

    // The last computer side standing when the player was never in play: the win sequence only
    // stops the clock.
    auto computerStands = [events, clock] {
        const std::vector<int>& inPlay = events->CurrentParentsIds();
        return inPlay.size() == 1 && inPlay.front() != Constants::NODE_PLAYER_PARENT_ID && !clock->IsTimeCounting();
    };
    const float limitMs = options_.maxMinutes * 60000.0f;
    // A clock held still (a pausing pop-up nobody closes) must not keep the run going forever.
    const double frameLimit = std::ceil(static_cast<double>(limitMs) / 1000.0 * kFramesPerSecond) * 2.0 +
                              static_cast<double>(kStartFrameLimit);
    SimProgressBar progress(!options_.json && ::isatty(::fileno(stderr)) != 0, limitMs);
    bool stands = false;
    for (double frame = 0.0; frame < frameLimit; frame += 1.0) {
        if (watch.playerWon || watch.playerLost || (stands = computerStands())) break;
        if (clock->CurrentMilisecondsCounter() >= limitMs) break;
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Tick();
        const double frameSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        // The frame that ends the battle also saves the player's progress: timed on its own.
        if (watch.playerWon || watch.playerLost) {
            result.endFrameSeconds = frameSeconds;
        } else {
            result.battleWallSeconds += frameSeconds;
        }
        if (frameCheck_) frameCheck_();
        progress.Update(clock->CurrentMilisecondsCounter());
    }
    progress.Finish();

    result.battleTimeMs = watch.playerWon ? watch.winTimeMs : clock->CurrentMilisecondsCounter();
    if (watch.playerWon) {
        result.outcome = SimOutcome::Won;
        result.stars = static_cast<int>(data->GetRewardForTime(result.battleTimeMs));
    } else if (watch.playerLost || stands) {
        result.outcome = SimOutcome::Lost;
        std::vector<int> left;
        for (int id : events->CurrentParentsIds()) {
            if (id != Constants::NODE_PLAYER_PARENT_ID) left.push_back(id);
        }
        if (left.size() == 1) result.winnerParentId = left.front();
    } else {
        result.outcome = SimOutcome::Unfinished;
    }
    result.kPoints = player->Wallet().KPointsAmmount() - kPointsBefore;
    for (const auto& parent : parents->ParentsCollection()) {
        result.nodesPerSide.push_back({parent->ID(), static_cast<int>(parent->NodesIdCollection().size())});
    }
    // The application's shutdown, as the game's own: the lifecycle manager saves here.
    engine.RequestQuit();
}

}  // namespace sim
