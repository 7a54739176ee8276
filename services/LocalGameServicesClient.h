#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/files/BackgroundFileWriter.h"
#include "engine/files/DamagedFile.h"

// The game-services client of the desktop: the leaderboards and achievements stay on the
// player's machine, in one JSON file of the data folder. Logging in always succeeds at once.
//
// The file is replaced atomically, keeping the previous good file as "<file>.bak", and written
// on a background thread so an unlock in battle never waits for the disk. A file that cannot be
// read is moved aside as "<file>.damaged-<UTC date>-<time>" and its backup loaded in its place;
// it is never written over. A reset of the player's progress does not touch this file.
class LocalGameServicesClient {
public:
    static constexpr std::string_view kFileName = "GameServices.json";
    static constexpr std::string_view kFormat = "corvane-game-services";
    static constexpr int kVersion = 1;
    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kDamagedSuffix = engine::kDamagedFileSuffix;

    struct UnlockedAchievement {
        std::string name;
        // When it was first unlocked.
        std::chrono::system_clock::time_point unlockedAt;
        // Whether the player has opened the game-services screens since.
        bool seen = false;
    };

    // None: "<persistent data>/GameServices.json".
    explicit LocalGameServicesClient(std::optional<std::filesystem::path> filePath = std::nullopt);
    // Waits for the writes still under way.
    ~LocalGameServicesClient();
    LocalGameServicesClient(const LocalGameServicesClient&) = delete;
    LocalGameServicesClient& operator=(const LocalGameServicesClient&) = delete;

    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };

    // Reads the file (once) and logs the player in: OnLoginSucceeded is raised.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // The first unlock of a name records it with the time and saves; a name already unlocked
    // costs nothing. Works before login (the records are local).
    void UnlockAchievement(const std::string& name);
    void RevealAchievement(const std::string& name);
    bool IsAchievementUnlocked(std::string_view name) const;
    const UnlockedAchievement* FindAchievement(std::string_view name) const;
    const std::vector<UnlockedAchievement>& UnlockedAchievements() const;
    // Unlocks the player has not seen on the game-services screens yet.
    int UnseenAchievementsCount() const;
    // Marks every unlock as seen (saved when anything changed).
    void MarkAchievementsSeen();

    // A board keeps the player's best (highest) score; a lower one is not saved.
    void ReportScore(const std::string& boardName, std::int64_t score);
    std::optional<std::int64_t> Score(std::string_view boardName) const;

    const std::filesystem::path& FilePath() const { return filePath_; }
    // Where the last damaged file was moved to, or none.
    const std::optional<std::filesystem::path>& DamagedFileKeptAs() const { return damagedKeptAs_; }
    // Waits for the queued writes and logs their outcomes.
    void Flush();

    engine::Event<> OnLoginSucceeded;
    engine::Event<> OnLoginFailed;
    // Raised once per name, at its first unlock.
    engine::Event<const std::string&> OnAchievementUnlocked;
    // Raised when the unlocks have been marked seen.
    engine::Event<> OnAchievementsSeen;

private:
    // Reads the file on first use; the records are local, so they are there before login.
    void EnsureLoaded() const;
    bool ReadRecords(const std::string& text, std::string& why) const;
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) const;
    std::string ToText() const;
    void Save();

    std::filesystem::path filePath_;
    bool initialized_ = false;
    // Filled on first use, also by the read-only queries.
    mutable bool loaded_ = false;
    mutable std::vector<UnlockedAchievement> achievements_;
    mutable std::map<std::string, std::int64_t, std::less<>> scores_;
    // The contents of the last good file: what the next save keeps as the backup.
    mutable std::optional<std::string> lastGood_;
    mutable std::optional<std::filesystem::path> damagedKeptAs_;
    mutable engine::BackgroundFileWriter writer_;
};
