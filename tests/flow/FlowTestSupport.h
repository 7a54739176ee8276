#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/ManagersContentSetup.h"
#include "engine/files/AtomicFile.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace flowtest {

// Points the shipped data at a scratch folder holding only the given managers' content setup
// (none when the text is empty), and puts the real one back afterwards. The writable folders
// (save files, preferences) point at the scratch folder too, so no test writes into the
// user's own data.
class ContentSetupScope {
public:
    explicit ContentSetupScope(std::string_view json) {
        std::filesystem::create_directories(folder_ / "Settings");
        if (!json.empty()) engine::AtomicFile::Write(folder_ / "Settings" / "ManagersContentSetup.json", json);
        environment_.Set("CORVANE_ASSETS_DIR", folder_.Path().string());
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data-home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config-home").string());
        ManagersContentSetup::ResetInstance();
    }
    // The next use reads the real asset again, once the environment is back.
    ~ContentSetupScope() { ManagersContentSetup::ResetInstance(); }

    // The persistent data folder the game sees while the scope lives.
    std::filesystem::path DataHome() const { return folder_ / "data-home"; }

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

}  // namespace flowtest
