/*
 * Keeps preferences as a map of strings that is filled from a JSON file on first use and written
 * back as a whole. Reads, changes and Save pass through EnsureLoaded first, which is why the const
 * getters can fill the mutable map. The number setters turn their value into text and go through
 * SetString; the number getters parse that text again and fall back to the caller's default.
 * Changes live in memory until Save, and Reload drops them.
 */
#include "engine/files/Prefs.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/files/JsonText.h"
#include "engine/widgets/NumberText.h"

namespace engine {

namespace {

// Succeeds only if the whole text is one number in range, so "12abc" fails because parsing stops
// after "12", and an empty text fails too. A stored "1.5" read as an int stops at the dot and
// gives the default, while "3" also reads as a float.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

Prefs& Prefs::Default() {
    static Prefs prefs;
    return prefs;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    EnsureLoaded();
    auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    // The map's transparent comparison looks up the view directly; a key string is built only for
    // a new entry.
    auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    EnsureLoaded();
    auto found = values_.find(key);
    int value = 0;
    return found != values_.end() && ParseWhole(found->second, value) ? value : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    EnsureLoaded();
    auto found = values_.find(key);
    float value = 0.0f;
    return found != values_.end() && ParseWhole(found->second, value) ? value : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) { SetString(key, numbertext::FloatToText(value)); }

bool Prefs::HasKey(std::string_view key) const {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void Prefs::DeleteAll() {
    // Loading first sets loaded_; otherwise the next access would bring the file's keys back.
    EnsureLoaded();
    values_.clear();
}

bool Prefs::Save() {
    // Without this, saving a store nobody has used yet would overwrite the file with an empty
    // object.
    EnsureLoaded();
    const std::filesystem::path file = File();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    // Keys and values are bytes to us; text that is not UTF-8 is written with replacement marks.
    return AtomicFile::Write(file, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void Prefs::Reload() {
    loaded_ = false;
    values_.clear();
}

std::filesystem::path Prefs::File() const { return file_.empty() ? Folders::ConfigPath() / "prefs.json" : file_; }

void Prefs::EnsureLoaded() const {
    if (loaded_) return;
    // Set before reading, so a missing, unreadable or damaged file is tried once and not again
    // until Reload.
    loaded_ = true;
    values_.clear();
    const std::filesystem::path file = File();
    std::error_code error;
    // A missing file is a normal start with an empty store, so nothing is logged.
    if (!std::filesystem::exists(file, error)) return;

    std::string reason;
    std::optional<std::string> text = AtomicFile::Read(file, &reason);
    if (!text) {
        Debug::LogWarning(fmt::format("Preferences file {} cannot be read ({}); starting with no preferences",
                                      file.string(), reason));
        return;
    }
    std::string problem;
    std::optional<nlohmann::json> parsed = ParseJsonText(*text, &problem);
    if (parsed && !parsed->is_object()) problem = "the top level is not a JSON object";
    // An empty problem means that parsing gave an object, which the loop below relies on when it
    // dereferences parsed.
    if (!problem.empty()) {
        // Keep the damaged bytes for a look later; the file itself is replaced only by Save().
        const std::filesystem::path copy = file.string() + ".bad";
        AtomicFile::Write(copy, *text);
        Debug::LogWarning(
            fmt::format("Preferences file {} is damaged ({}); starting with no preferences, a copy is kept as {}",
                        file.string(), problem, copy.string()));
        return;
    }
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            Debug::LogWarning(
                fmt::format("Preferences file {}: key \"{}\" holds no text; it is dropped", file.string(), key));
        }
    }
}

}  // namespace engine
