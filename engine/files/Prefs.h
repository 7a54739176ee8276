#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value preference store. Every value is kept as a string; ints and floats
// are stored as their text ("." decimals whatever the locale) and read back from it, so a key
// written as one type and read as another yields the default. The file is read on first use
// and written, atomically, only by Save(). A damaged file is reported, copied aside as
// "<file>.bad" and the store starts empty; the damaged file stays until the next Save().
class Prefs {
public:
    // The store kept in "prefs.json" of the config folder.
    Prefs();
    explicit Prefs(std::filesystem::path file);

    // The process-wide store the game uses.
    static Prefs& Default();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every key to the file; false (and a log line) when it cannot.
    bool Save();
    // Forgets unsaved changes; the next use reads the file again.
    void Reload();

    // The file this store reads and writes.
    std::filesystem::path File() const;

private:
    void EnsureLoaded() const;

    std::filesystem::path file_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
