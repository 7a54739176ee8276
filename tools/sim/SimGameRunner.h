#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "scenarios/ScenarioInfo.h"
#include "tools/sim/SimArguments.h"
#include "tools/sim/SimBattleResult.h"

namespace sim {

// Plays one battle of the whole game headless, at full speed: the engine with the game's
// scenes, the start-up scene with the game manager and the preloader, the main menu, then the
// scenario through GameManager::StartGameScene, and the battle until the game events manager
// ends it or the battle-time limit passes.
//
// Where the scenario comes from:
//  - a catalogue folder name is played as that catalogue entry, from the scenarios root as the
//    start-up left it (which extracts the shipped package into a fresh data folder). In the
//    run's temporary data folder (see SimDataFolders) a folder that the package does not hold is
//    copied in after start-up from the normal data folder's scenarios root, where the editor
//    saves;
//  - a folder path is copied, after start-up, into the scenarios root under a temporary folder
//    name that a catalogue entry added for the run points at. The entry takes the order number
//    and id of the catalogue entry with the folder's own name when there is one (so its rewards
//    are that scenario's); otherwise it has order number 0, which pays no K-points. The copy is
//    removed at the end.
class SimGameRunner {
public:
    // Frames of game time (at 60 per second) that the start-up and the scenario load may take.
    static constexpr int kStartFrameLimit = 60 * 60;
    static constexpr int kLoadFrameLimit = 60 * 60;
    static constexpr const char* kPathFolderPrefix = "corvane-sim-";

    // Called after every battle frame, with the engine still running the battle.
    using FrameCheck = std::function<void()>;

    explicit SimGameRunner(SimPlayOptions options);

    // Checks run after each frame of the battle itself (not of the start-up or the loading).
    void SetFrameCheck(FrameCheck check) { frameCheck_ = std::move(check); }
    SimBattleResult Run();

private:
    struct ScenarioSource {
        // The folder name the game loads, and the one the result reports.
        std::string directory;
        std::string reportedDirectory;
        // Copied into the scenarios root after start-up, when set: always (a path), or only
        // when the root has no such folder (a catalogue name).
        std::optional<std::filesystem::path> copyFrom;
        bool copyOnlyWhenMissing = false;
        // Added to the catalogue for the run (a path's entry).
        std::optional<ScenarioInfo> entry;
    };

    bool ResolveScenario(ScenarioSource& source, std::string& error) const;
    void PlayGame(const ScenarioSource& source, SimBattleResult& result) const;

    FrameCheck frameCheck_;

    SimPlayOptions options_;
};

}  // namespace sim
