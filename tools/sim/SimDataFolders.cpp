/*
 * Points the data and config variables at a temporary folder for the object's lifetime, then puts
 * them back. The constructor makes the folders before it touches the environment, so a failure
 * leaves the variables as they were, with the reason in error_. Whether temporary_ holds a value
 * tells the destructor if there is anything to undo.
 */
#include "tools/sim/SimDataFolders.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/files/Prefs.h"

namespace sim {

namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty text, and copies the value,
// since a later setenv may invalidate getenv's pointer.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

SimDataFolders::SimDataFolders(bool keepNormalFolders) {
    if (keepNormalFolders) return;
    temporary_.emplace("corvane-sim-");
    if (!temporary_->Exists()) {
        error_ = temporary_->Error();
        temporary_.reset();
        return;
    }
    const std::filesystem::path data = temporary_->Path() / "data";
    const std::filesystem::path config = temporary_->Path() / "config";
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (!error) std::filesystem::create_directories(config, error);
    if (error) {
        error_ = fmt::format("cannot make the run's folders in {}: {}", temporary_->Path().string(), error.message());
        // Reset only after the message has used its path.
        temporary_.reset();
        return;
    }
    // Saved before the setenv calls below replace them.
    savedData_ = Variable(kDataVariable);
    savedConfig_ = Variable(kConfigVariable);
    ::setenv(kDataVariable, data.c_str(), 1);
    ::setenv(kConfigVariable, config.c_str(), 1);
    // The preferences may have been read from the normal config folder already.
    engine::Prefs::Default().Reload();
}

SimDataFolders::~SimDataFolders() {
    if (!temporary_) return;
    Restore(kDataVariable, savedData_);
    Restore(kConfigVariable, savedConfig_);
    // Reloaded after both variables are restored; the temporary folder's member is destroyed only
    // after this body ends.
    engine::Prefs::Default().Reload();
}

void SimDataFolders::Restore(const char* variable, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(variable, value->c_str(), 1);
    } else {
        ::unsetenv(variable);
    }
}

}  // namespace sim
