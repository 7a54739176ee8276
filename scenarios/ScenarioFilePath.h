#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths of scenario files. For now only the in-progress scenario folder "ScenarioSave" inside
// the game-save folder, where a battle saved half-way is kept.
class ScenarioFilePath {
public:
    static constexpr std::string_view SCENARIO_PLAYER_SAVE_FOLDER = "ScenarioSave";

    // The in-progress folder (created when missing), or none without a save manager.
    static std::optional<std::string> GetScenarioPlayerSavePath();
    // Deletes the in-progress folder with its content, when it exists, and creates it again empty.
    static void ClearScenarioPlayerSave();
};
