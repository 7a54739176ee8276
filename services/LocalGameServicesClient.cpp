/*
 * Holds the unlocked achievements and best scores in memory and mirrors them to one JSON file.
 * Queries and changes of the records pass through EnsureLoaded first, which fills achievements_
 * and scores_ from the file, or from its backup, on the first call. A change then calls Save,
 * which turns all the records into one text with ToText and queues it on writer_. lastGood_ joins
 * the two halves: it holds the text last loaded or queued, and the next save hands it over as the
 * backup.
 */
#include "services/LocalGameServicesClient.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/DamagedFile.h"
#include "engine/files/Folders.h"

namespace fs = std::filesystem;

namespace {

// Gives UTC text such as 2024-01-02T03:04:05Z, 20 characters, well within the buffer. Fractions of
// a second are lost, so a time read back after a restart can differ slightly from the one first
// recorded.
std::string GameServicesTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Takes only the exact form written by GameServicesTimeText: anything left after the Z gives none.
// timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
std::optional<std::chrono::system_clock::time_point> GameServicesParseTime(const std::string& text) {
    std::tm parts{};
    const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    if (end == nullptr || *end != '\0') return std::nullopt;
    return std::chrono::system_clock::from_time_t(::timegm(&parts));
}

}  // namespace

// Only the path is settled here; the file is not read until the first use. Each event starts with
// an empty handler.
LocalGameServicesClient::LocalGameServicesClient(std::optional<fs::path> filePath)
    : filePath_(filePath ? std::move(*filePath) : engine::Folders::PersistentDataPath() / kFileName) {
    OnLoginSucceeded.Subscribe([] {});
    OnLoginFailed.Subscribe([] {});
    OnAchievementUnlocked.Subscribe([](const std::string&) {});
    OnAchievementsSeen.Subscribe([] {});
}

LocalGameServicesClient::~LocalGameServicesClient() { writer_.Finish(); }

// Loading comes first and initialized_ is set before the event, so a login handler finds the
// records filled and IsInitialized true. Calling it again does not reread the file but raises the
// event again.
void LocalGameServicesClient::Initialize() {
    EnsureLoaded();
    initialized_ = true;
    OnLoginSucceeded.Raise();
}

// Tries the file, then its backup, then starts empty. It is const because the read-only queries
// call it too, hence the mutable members it fills.
void LocalGameServicesClient::EnsureLoaded() const {
    writer_.Deliver();
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again: later calls work on whatever was
    // loaded, even if that is nothing.
    loaded_ = true;
    const fs::path backup = fs::path(filePath_.string() + std::string(kBackupSuffix));
    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(filePath_, &error);
    std::string why;
    if (text && ReadRecords(*text, why)) {
        // The text just read becomes the backup of the next save.
        lastGood_ = std::move(text);
        return;
    }
    // A text that was read but refused is damaged. With no text at all there is nothing to move
    // aside, and the backup is tried straight away.
    if (text) {
        damagedKeptAs_ = MoveAside(filePath_);
        engine::Debug::LogWarning(fmt::format("Game services: the file {0} is damaged ({1}); kept as {2}",
                                              filePath_.string(), why,
                                              damagedKeptAs_ ? damagedKeptAs_->string() : std::string("?")));
    }
    std::optional<std::string> backupText = engine::AtomicFile::Read(backup);
    if (!backupText) {
        // With neither a file nor a backup this is simply a first run, so nothing is logged.
        if (text) {
            engine::Debug::LogError(
                fmt::format("Game services: {0} has no backup to load; the achievements and scores start empty",
                            filePath_.string()));
        }
        return;
    }
    std::string backupWhy;
    if (ReadRecords(*backupText, backupWhy)) {
        engine::Debug::LogWarning(fmt::format("Game services: {0} is {1}; loaded its backup {2} in its place",
                                              filePath_.string(), text ? "damaged" : "missing", backup.string()));
        lastGood_ = std::move(backupText);
        return;
    }
    // lastGood_ stays empty on this path, so the next save writes no backup. damagedKeptAs_ is not
    // changed either: it tells only of the main file.
    const std::optional<fs::path> backupAside = MoveAside(backup);
    engine::Debug::LogError(
        fmt::format("Game services: neither {0} nor its backup can be read ({1}; backup kept as {2}); starting empty",
                    filePath_.string(), backupWhy, backupAside ? backupAside->string() : std::string("?")));
}

// Fills local containers and moves them into the members only at the very end, so a text refused
// halfway leaves the current records untouched. On false, why holds the reason for the log.
bool LocalGameServicesClient::ReadRecords(const std::string& text, std::string& why) const {
    std::vector<UnlockedAchievement> achievements;
    std::map<std::string, std::int64_t, std::less<>> scores;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        if (!document.is_object() || document.value("format", std::string()) != kFormat) {
            why = "not a game-services file";
            return false;
        }
        // contains has to come first: operator[] on a const document needs the key to exist. Only
        // versions above kVersion are refused, so older numbers still load.
        if (!document.contains("version") || !document["version"].is_number_integer() ||
            document["version"].get<int>() > kVersion) {
            why = "an unknown version";
            return false;
        }
        for (const nlohmann::json& entry : document.at("achievements")) {
            UnlockedAchievement record;
            record.name = entry.at("name").get<std::string>();
            const std::optional<std::chrono::system_clock::time_point> when =
                GameServicesParseTime(entry.at("unlockedAt").get<std::string>());
            if (record.name.empty() || !when) {
                why = "an achievement without a name or a time";
                return false;
            }
            record.unlockedAt = *when;
            // An entry without the field counts as already seen and adds nothing to the unseen
            // count.
            record.seen = entry.value("seen", true);
            // Of entries with the same name the first in the file wins, which keeps names unique
            // in achievements_.
            if (std::none_of(achievements.begin(), achievements.end(),
                             [&](const UnlockedAchievement& a) { return a.name == record.name; })) {
                achievements.push_back(std::move(record));
            }
        }
        for (const auto& [board, score] : document.at("leaderboards").items()) {
            scores[board] = score.get<std::int64_t>();
        }
    } catch (const nlohmann::json::exception& error) {
        why = error.what();
        return false;
    }
    achievements_ = std::move(achievements);
    scores_ = std::move(scores);
    return true;
}

// None means the move failed and was logged; EnsureLoaded then carries on and prints "?" for the
// new place.
std::optional<fs::path> LocalGameServicesClient::MoveAside(const fs::path& path) const {
    std::string why;
    if (std::optional<fs::path> aside = engine::MoveDamagedFileAside(path, clock(), why)) return aside;
    engine::Debug::LogError(
        fmt::format("Game services: the damaged file {0} cannot be moved aside: {1}", path.string(), why));
    return std::nullopt;
}

// An empty result means failure, since a good text has at least the braces and the final line
// break. Save relies on this.
std::string LocalGameServicesClient::ToText() const {
    nlohmann::json document = nlohmann::json::object();
    document["format"] = kFormat;
    document["version"] = kVersion;
    nlohmann::json achievements = nlohmann::json::array();
    for (const UnlockedAchievement& record : achievements_) {
        achievements.push_back(
            {{"name", record.name}, {"unlockedAt", GameServicesTimeText(record.unlockedAt)}, {"seen", record.seen}});
    }
    document["achievements"] = std::move(achievements);
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [board, score] : scores_) boards[board] = score;
    document["leaderboards"] = std::move(boards);
    std::string text;
    try {
        text = document.dump(2);
    } catch (const nlohmann::json::exception& error) {
        // Only names that are not UTF-8 get here.
        engine::Debug::LogError(fmt::format("Game services: the records cannot be written: {0}", error.what()));
        return std::string();
    }
    text.push_back('\n');
    return text;
}

// Queues the whole file, not just the change. If the text cannot be built, nothing is queued and
// the change lives on in memory only.
void LocalGameServicesClient::Save() {
    std::string text = ToText();
    if (text.empty()) return;
    std::error_code error;
    if (filePath_.has_parent_path()) fs::create_directories(filePath_.parent_path(), error);
    engine::BackgroundFileWriter::Write write;
    write.path = filePath_;
    write.contents = text;
    // Saving A and then B queues B with A as its backup. Without an earlier good text, as on a
    // first run, no backup is given.
    if (lastGood_) {
        write.backup = fs::path(filePath_.string() + std::string(kBackupSuffix));
        write.previous = *lastGood_;
    }
    // The callback holds its own copy of the path, not the client, as it runs after Save has
    // returned.
    write.done = [path = filePath_.string()](bool written) {
        if (!written) engine::Debug::LogError(fmt::format("Game services: {0} could not be saved", path));
    };
    writer_.Queue(std::move(write));
    lastGood_ = std::move(text);
}

void LocalGameServicesClient::Flush() { writer_.Finish(); }

// The record is added and its save queued before the event, so a handler that asks
// IsAchievementUnlocked gets true. Empty and repeated names return without saving or raising.
void LocalGameServicesClient::UnlockAchievement(const std::string& name) {
    EnsureLoaded();
    if (name.empty() || IsAchievementUnlocked(name)) return;
    achievements_.push_back({name, clock(), false});
    engine::Debug::Log(fmt::format("Game services: achievement \"{0}\" unlocked.", name));
    Save();
    OnAchievementUnlocked.Raise(name);
}

void LocalGameServicesClient::RevealAchievement(const std::string& name) {
    // Every achievement is listed on the local screen from the start: nothing to reveal.
    engine::Debug::Log(fmt::format("Game services: achievement \"{0}\" revealed.", name));
}

bool LocalGameServicesClient::IsAchievementUnlocked(std::string_view name) const {
    return FindAchievement(name) != nullptr;
}

// The pointer leads into achievements_, so a later unlock may invalidate it; use it at once and do
// not keep it.
const LocalGameServicesClient::UnlockedAchievement* LocalGameServicesClient::FindAchievement(
    std::string_view name) const {
    EnsureLoaded();
    for (const UnlockedAchievement& record : achievements_) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

const std::vector<LocalGameServicesClient::UnlockedAchievement>& LocalGameServicesClient::UnlockedAchievements() const {
    EnsureLoaded();
    return achievements_;
}

int LocalGameServicesClient::UnseenAchievementsCount() const {
    const std::vector<UnlockedAchievement>& all = UnlockedAchievements();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const UnlockedAchievement& a) { return !a.seen; }));
}

// The event is raised even when nothing changed; only the save depends on a change.
void LocalGameServicesClient::MarkAchievementsSeen() {
    EnsureLoaded();
    bool changed = false;
    for (UnlockedAchievement& record : achievements_) {
        changed = changed || !record.seen;
        record.seen = true;
    }
    if (changed) Save();
    OnAchievementsSeen.Raise();
}

void LocalGameServicesClient::ReportScore(const std::string& boardName, std::int64_t score) {
    EnsureLoaded();
    const auto found = scores_.find(boardName);
    // With 500 stored, 500 or 300 returns here and 700 replaces it. A board's first score is
    // always stored, even zero or a negative one.
    if (found != scores_.end() && found->second >= score) return;
    scores_[boardName] = score;
    Save();
}

// None means the board has no score yet, which differs from a score of 0.
std::optional<std::int64_t> LocalGameServicesClient::Score(std::string_view boardName) const {
    EnsureLoaded();
    const auto found = scores_.find(boardName);
    if (found == scores_.end()) return std::nullopt;
    return found->second;
}
