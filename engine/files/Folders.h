#pragma once

#include <filesystem>

namespace engine {

// Where the game's files live. The writable folders are found from the environment on every
// call (so tests can point them at temporary folders) and created when first asked for:
//   persistent data  $CORVANE_DATA_HOME, else $XDG_DATA_HOME/corvane, else ~/.local/share/corvane
//   config           $CORVANE_CONFIG_HOME, else $XDG_CONFIG_HOME/corvane, else ~/.config/corvane
// The read-only shipped data is $CORVANE_ASSETS_DIR, else the first existing folder of
// <exe dir>/../data (build tree), <exe dir>/../share/corvane/data (installed), <source>/data.
// Empty variables count as unset; relative XDG variables are ignored, as XDG asks.
class Folders {
public:
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path ConfigPath();
    static std::filesystem::path DataPath();
    static std::filesystem::path StreamingAssetsPath();

    // The folder of the running executable (empty when it cannot be found).
    static std::filesystem::path ExecutableDirectory();

    // Sends the debug log also to "<persistent data>/corvane.log".
    static bool OpenLogFile();
};

}  // namespace engine
