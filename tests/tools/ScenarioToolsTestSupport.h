#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"

namespace scenariotest {

namespace fs = std::filesystem;

// The committed content of the source tree (the layouts do not ship with the build).
inline fs::path SourceData() { return fs::path(test_support::SourceTreePath()) / "data"; }

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under a folder by its path relative to it, with its bytes.
inline std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = ReadText(entry.path());
    }
    return files;
}

// A scratch folder that the game's writable folders point into, so the tools' save manager
// never touches the user's own data.
class ToolScope {
public:
    ToolScope() {
        environment.Set("CORVANE_DATA_HOME", (scratch / "data-home").string());
        environment.Set("CORVANE_CONFIG_HOME", (scratch / "config-home").string());
    }
    fs::path operator/(const fs::path& child) const { return scratch / child; }

private:
    ScratchFolder scratch;
    ScopedEnvironment environment;
};

// A small valid layout: the player and one computer side on either end of five neutral nodes.
inline const char* kSmallLayout = R"({
  "seed": 77,
  "rewards": {"threeStarsMs": 40000, "twoStarsMs": 60000, "oneStarMs": 90000, "devTimeMs": 30000},
  "neutral": {"perks": {"chargeCapacity": {"normal": -25}}},
  "sides": [{"id": 2, "color": "ORANGE", "availableModes": ["DEFEND"],
             "ai": {"refreshDelayMinS": 2, "refreshDelayMaxS": 3, "canBuyNodeModes": false},
             "perks": {"chargeCapacity": {"normal": -10}}}],
  "nodes": [{"id": "P1", "x": -12, "y": 0, "side": 1, "charge": 20},
            {"id": "N1", "x": -6, "y": 4}, {"id": "N2", "x": -6, "y": -4, "charge": 7},
            {"id": "N3", "x": 0, "y": 0, "mode": "DEFEND", "shields": 2},
            {"id": "N4", "x": 6, "y": 4}, {"id": "N5", "x": 6, "y": -4},
            {"id": "C1", "x": 12, "y": 0, "side": 2}],
  "connections": [["P1", "N1"], ["P1", "N2"], ["N1", "N2"], ["N1", "N3"], ["N2", "N3"],
                  ["N3", "N4"], ["N3", "N5"], ["N4", "N5"], ["N4", "C1"], ["N5", "C1"]]
})";

}  // namespace scenariotest
