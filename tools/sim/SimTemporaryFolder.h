#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class SimTemporaryFolder {
public:
    // The folder is named "<prefix>XXXXXX"; Path() is empty when it could not be made.
    explicit SimTemporaryFolder(std::string_view prefix);
    ~SimTemporaryFolder();
    SimTemporaryFolder(const SimTemporaryFolder&) = delete;
    SimTemporaryFolder& operator=(const SimTemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Exists() const { return !path_.empty(); }
    // Why the folder could not be made.
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace sim
