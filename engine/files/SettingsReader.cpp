/*
 * Sends field problems and direct warnings through one function, LogWarning(), so both carry the
 * same prefix and raise the same process-wide count.
 */
#include "engine/files/SettingsReader.h"

#include <utility>

#include "engine/core/Debug.h"

namespace engine {

namespace {

int& TotalWarningCount() {
    static int count = 0;
    return count;
}

void LogWarning(const std::string& message) {
    ++TotalWarningCount();
    Debug::LogWarning("Settings " + message);
}

}  // namespace

SettingsReader::SettingsReader(const nlohmann::json& object, std::string source)
    : reader_(object, std::move(source), JsonFailurePolicy::LogAndGoOn, LogWarning) {}

void SettingsReader::Warn(std::string_view source, std::string_view text) {
    // The empty path leaves the field part out of the message.
    LogWarning(JsonFieldReader::FormatMessage(source, {}, text));
}

int SettingsReader::TotalWarnings() { return TotalWarningCount(); }

}  // namespace engine
