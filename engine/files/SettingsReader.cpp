#include "engine/files/SettingsReader.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

namespace {

int& TotalWarningCount() {
    static int count = 0;
    return count;
}

const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

}  // namespace

SettingsReader::SettingsReader(const nlohmann::json& object, std::string source)
    : SettingsReader(object, std::move(source), std::string(), std::make_shared<int>(0)) {}

SettingsReader::SettingsReader(const nlohmann::json& object, std::string source, std::string prefix,
                               std::shared_ptr<int> warnings)
    : object_(object), source_(std::move(source)), prefix_(std::move(prefix)), warnings_(std::move(warnings)) {}

SettingsReader SettingsReader::Object(std::string_view field) {
    const nlohmann::json* value = Raw(field);
    std::string prefix = fmt::format("{}{}.", prefix_, field);
    if (value != nullptr && !value->is_object()) {
        Warn(fmt::format("field \"{}{}\" should be an object, found {}; using the defaults", prefix_, field,
                         Describe(*value)));
        value = nullptr;
    }
    return SettingsReader(value != nullptr ? *value : EmptyObject(), source_, std::move(prefix), warnings_);
}

const nlohmann::json* SettingsReader::Raw(std::string_view field) {
    MarkKnown(field);
    if (!object_.is_object()) return nullptr;
    auto found = object_.find(field);
    return found != object_.end() ? &*found : nullptr;
}

bool SettingsReader::Has(std::string_view field) const { return object_.is_object() && object_.contains(field); }

void SettingsReader::MarkKnown(std::string_view field) {
    if (std::find(known_.begin(), known_.end(), field) == known_.end()) known_.emplace_back(field);
}

void SettingsReader::ReportUnknownFields() {
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            Warn(fmt::format("unknown field \"{}{}\" is ignored", prefix_, key));
        }
    }
}

void SettingsReader::Warn(std::string_view source, std::string_view text) {
    ++TotalWarningCount();
    Debug::LogWarning(fmt::format("Settings {}: {}", source, text));
}

int SettingsReader::TotalWarnings() { return TotalWarningCount(); }

void SettingsReader::Warn(std::string_view text) {
    ++*warnings_;
    Warn(source_, text);
}

std::string SettingsReader::Describe(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

}  // namespace engine
