#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/sim/SimTemporaryFolder.h"

namespace sim {

// The writable folders of one headless run. Unless the normal folders are kept, the data and
// config folders move, for this process and as long as this object lives, to a fresh temporary
// folder (through CORVANE_DATA_HOME and CORVANE_CONFIG_HOME, which the engine reads on every
// use): the run starts as a new player and never touches the player's own save or preferences.
// The variables and the preferences are put back, and the folder removed, at the end.
class SimDataFolders {
public:
    static constexpr const char* kDataVariable = "CORVANE_DATA_HOME";
    static constexpr const char* kConfigVariable = "CORVANE_CONFIG_HOME";

    explicit SimDataFolders(bool keepNormalFolders);
    ~SimDataFolders();
    SimDataFolders(const SimDataFolders&) = delete;
    SimDataFolders& operator=(const SimDataFolders&) = delete;

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    bool IsTemporary() const { return temporary_.has_value(); }

private:
    void Restore(const char* variable, const std::optional<std::string>& value);

    std::optional<SimTemporaryFolder> temporary_;
    std::optional<std::string> savedData_;
    std::optional<std::string> savedConfig_;
    std::string error_;
};

}  // namespace sim
