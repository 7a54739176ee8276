#pragma once

#include <string>
#include <string_view>

// Where the player's save files live: the folder "GameSave" under a platform folder. The base
// puts it beside the application's data folder; platforms override GetDataPath.
class PathControllerBase {
public:
    static constexpr std::string_view SAVE_FOLDER = "GameSave";

    virtual ~PathControllerBase() = default;

    // The game-save folder, set by Init.
    std::string DataSavePath;

    virtual std::string GetDataPath();

    // DataSavePath = GetDataPath(), then the folder is created when missing.
    void Init();
    void TryCreateDataPath();
    // Deletes the folder with everything in it and creates it again empty; a missing folder is
    // left missing.
    void ResetDataPathContent();
};
