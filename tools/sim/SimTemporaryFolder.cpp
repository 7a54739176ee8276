/*
 * Makes a uniquely named folder on construction and deletes it on destruction, keeping a failure
 * as text instead of throwing it.
 */
#include "tools/sim/SimTemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace sim {

SimTemporaryFolder::SimTemporaryFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        error_ = fmt::format("there is no temporary folder: {}", error.message());
        return;
    }
    std::string pattern = (base / fmt::format("{}XXXXXX", prefix)).string();
    // mkdtemp writes the final name over the X's, so the pattern must be a modifiable string.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = fmt::format("cannot make a temporary folder in {}: {}", base.string(), std::strerror(errno));
        return;
    }
    path_ = pattern;
}

SimTemporaryFolder::~SimTemporaryFolder() {
    if (path_.empty()) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace sim
