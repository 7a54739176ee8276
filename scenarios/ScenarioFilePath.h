#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths of scenario folders: the scenarios root in the writable data folder with one folder per
// scenario, the shipped package, and the in-progress scenario folder "ScenarioSave" inside the
// game-save folder, where a battle saved half-way is kept. Parts are joined with "/".
class ScenarioFilePath {
public:
    static constexpr std::string_view PLAYER_SCENARIO_SAVE_FOLDER = "ScenarioSave";
    static constexpr std::string_view SCENARIO_PLAYER_SAVE_FOLDER = PLAYER_SCENARIO_SAVE_FOLDER;

    // "<persistent data>/<official root folder name>", created when missing, on every call.
    static std::string GetScenariosRootPath();
    // "<scenarios root>/<directoryName>"; not created.
    static std::string GetTargetScenarioPath(std::string_view directoryName);
    // The last component of every subfolder of the scenarios root, in listing order.
    static std::vector<std::string> GetScenariosNames();

    // The read-only folder the package ships in.
    static std::string GetScenarioPackagePath();
    // "<package folder>/<package name>.zip".
    static std::string GetScenarioPackageFilePath();

    // The in-progress folder (created when missing), or none without a save manager. Asked of
    // the save manager on each call, so a test or a reset that moves the save folder is followed.
    static std::optional<std::string> GetScenarioPlayerSavePath();
    // Deletes the in-progress folder with its content, when it exists, and creates it again empty.
    static void ClearScenarioPlayerSave();

    // A kept battle is replaced whole: the new folder is written as "<path>.new", the kept one
    // steps aside as "<path>.old", the new one moves in and the old one goes. After a kill
    // between those steps the old one is still aside; this puts it back when the folder holds
    // no battle, and removes it when the folder holds the newer one.
    static constexpr std::string_view NEW_SAVE_SUFFIX = ".new";
    static constexpr std::string_view OLD_SAVE_SUFFIX = ".old";
    static void RecoverKeptBattle(const std::string& path);
};
