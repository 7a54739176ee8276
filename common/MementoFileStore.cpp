/*
 * Saves and loads mementos as JSON files inside an envelope of format, version, type and data, and
 * keeps backups for files under the saving folder. ReadData checks the envelope, ReadFile adds the
 * caller's own check of the data and sorts the outcome into good, missing or damaged, and both
 * LoadMemento and WriteMemento act on that state. Loading falls back to the backup; saving makes
 * the replaced file the backup only if it was good. Writes go out directly or through a queue, and
 * a load or a direct write finishes the queue first so that it sees the latest files.
 */
#include "common/MementoFileStore.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/DamagedFile.h"

engine::Ref<engine::Component> MementoFileStore::current_;

// A registered component is used without a search. Otherwise the scene is searched and the find
// remembered; when nothing is found, the reference stays empty and the next call searches again.
MementoFileStore* MementoFileStore::Current() {
    if (engine::Component* registered = current_.Get()) return dynamic_cast<MementoFileStore*>(registered);
    MementoFileStore* found = engine::FindObjectOfType<MementoFileStore>();
    current_ = dynamic_cast<engine::Component*>(found);
    return found;
}

void MementoFileStore::RegisterCurrent(engine::Component& owner) { current_ = &owner; }

// An owner that has already been replaced cannot clear its successor's registration: if A
// registers, then B, forgetting A leaves B in place.
void MementoFileStore::ForgetCurrent(const engine::Component& owner) {
    const engine::Component* registered = current_.Get();
    if (registered == nullptr || registered == &owner) current_.Reset();
}

// The extension is appended as it stands, so it has to bring its own dot.
std::string MementoFileStore::GetMementoFilePath(std::string_view fileName, std::string_view directoryPath) const {
    return fmt::format("{0}/{1}{2}", directoryPath, fileName, fileExtension);
}

std::string MementoFileStore::BackupPathOf(std::string_view path) { return fmt::format("{}{}", path, kBackupSuffix); }

namespace {

namespace fs = std::filesystem;

// Absolute, with links resolved as far as the path exists, and without a trailing slash.
fs::path Normalised(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    // If the links cannot be resolved, the path is still made absolute and its "." and ".." parts
    // are folded by text alone.
    if (error) result = fs::absolute(path, error).lexically_normal();
    // A path such as "/data/saves/" has an empty last part, and its parent is "/data/saves". The
    // root is left alone.
    if (!result.has_filename() && result.has_parent_path() && result != result.root_path()) {
        result = result.parent_path();
    }
    return result;
}

}  // namespace

bool MementoFileStore::KeepsBackupsIn(std::string_view directoryPath) const {
    const std::string saving = SavingFolder();
    if (saving.empty()) return false;
    // For a saving folder "/data/saves", "/data/saves/slot1" gives "slot1" and the folder itself
    // gives ".", so both keep backups. "/data/saves2" gives "../saves2" and does not, which a
    // plain prefix comparison would get wrong. An empty result means that no relative path exists.
    const fs::path inside = Normalised(fs::path(directoryPath)).lexically_relative(Normalised(saving));
    return !inside.empty() && *inside.begin() != "..";
}

// A plain read: it logs why it failed but neither tries the backup nor moves a damaged file.
std::optional<nlohmann::json> MementoFileStore::ReadMementoData(std::string_view typeName,
                                                                const std::string& path) const {
    bool missing = false;
    bool newer = false;
    std::string why;
    std::optional<nlohmann::json> data = ReadData(typeName, path, nullptr, missing, newer, why);
    if (missing) ReportMissing(path);
    if (!data && !missing) ReportUnreadable(path, why);
    return data;
}

// Checks run from the outside in, and the first failure fills `why`. A missing file sets only
// `missing` and leaves `why` empty, so callers must look at the flag first.
std::optional<nlohmann::json> MementoFileStore::ReadData(std::string_view typeName, const std::string& path,
                                                         std::string* text, bool& missing, bool& newer,
                                                         std::string& why) const {
    missing = false;
    newer = false;
    std::string reason;
    std::optional<std::string> bytes = engine::AtomicFile::Read(path, &reason);
    if (!bytes) {
        std::error_code error;
        // The file counts as missing only when the existence check itself succeeded. If that check
        // fails too, the file is treated as unreadable, so an access problem is not mistaken for a
        // first start.
        missing = !fs::exists(path, error) && !error;
        if (!missing) why = reason;
        return std::nullopt;
    }
    if (bytes->empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    // The false argument turns parse exceptions off; bad input comes back as a discarded value,
    // tested next.
    nlohmann::json document = nlohmann::json::parse(*bytes, nullptr, false);
    if (document.is_discarded()) {
        why = "the file is not valid JSON (damaged or cut short)";
        return std::nullopt;
    }
    if (!document.is_object()) {
        why = fmt::format("the file holds {} instead of a memento", document.type_name());
        return std::nullopt;
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != kMementoFormat) {
        why = fmt::format("the file is not a memento (format should be \"{}\")", kMementoFormat);
        return std::nullopt;
    }
    auto version = document.find("version");
    // The type test must precede the get: 1.5 and "1" are refused as non-integers, and 0 as below
    // the first version.
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        why = "the memento has no valid version";
        return std::nullopt;
    }
    // Older versions and the current one pass; the version number is not handed on to the data
    // reader.
    if (version->get<std::int64_t>() > kMementoVersion) {
        newer = true;
        why = fmt::format(
            "written by a newer version of the game (format version {}, this game reads up to {}); "
            "refused",
            version->get<std::int64_t>(), kMementoVersion);
        return std::nullopt;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        why = "the memento names no type";
        return std::nullopt;
    }
    if (type->get<std::string>() != typeName) {
        why = fmt::format("the memento is a {}, expected a {}", type->get<std::string>(), typeName);
        return std::nullopt;
    }
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) {
        why = "the memento has no data object";
        return std::nullopt;
    }
    // Filled only after the whole envelope has passed. The parsed document holds its own copy, so
    // moving the bytes away does not affect the data.
    if (text != nullptr) *text = std::move(*bytes);
    return std::move(*data);
}

MementoFileStore::FileState MementoFileStore::ReadFile(std::string_view typeName, const std::string& path,
                                                       const DataReader& read, std::string* text) const {
    bool missing = false;
    bool newer = false;
    std::string why;
    std::optional<nlohmann::json> data = ReadData(typeName, path, text, missing, newer, why);
    if (!data) {
        if (missing) return FileState::Missing;
        if (newer) {
            engine::Debug::LogError(fmt::format("Memento file {}: {}", path, why));
        } else {
            ReportUnreadable(path, why);
        }
        return FileState::Damaged;
    }
    // A sound envelope with data the callback rejects is damaged as well. `text` is already filled
    // at this point, so callers may use it only when the state is Good.
    if (!read(*data, why)) {
        ReportUnreadable(path, why);
        return FileState::Damaged;
    }
    return FileState::Good;
}

// Returns true if either the file or its backup was accepted by `read`. The callback can run
// twice, first on the file and then on the backup, so a rejected first call must leave it ready
// for another.
bool MementoFileStore::LoadMemento(std::string_view typeName, const std::string& path, const DataReader& read) {
    // A file still being written is read once it has landed.
    FinishBackgroundWrites();
    const FileState state = ReadFile(typeName, path, read);
    if (state == FileState::Missing) ReportMissing(path);
    if (state == FileState::Good) {
        ReportLoad(typeName, path, true);
        return true;
    }
    const std::string folder = fs::path(path).parent_path().string();
    // Outside the saving folder there is no backup to try and nothing is moved, so the first
    // failure is final.
    if (!KeepsBackupsIn(folder)) {
        ReportLoad(typeName, path, false);
        return false;
    }
    // An index rather than a reference, because a later push_back may reallocate the list. It
    // stays empty when the file was missing or could not be moved.
    std::optional<std::size_t> damaged;
    if (state == FileState::Damaged) {
        if (std::optional<std::string> aside = MoveAside(path)) {
            engine::Debug::LogWarning(fmt::format("[LOAD] Memento file {} is damaged; kept as {}", path, *aside));
            damaged = damagedFiles_.size();
            damagedFiles_.push_back({path, std::move(*aside), false});
        }
    }
    const std::string backup = BackupPathOf(path);
    const FileState backupState = ReadFile(typeName, backup, read);
    if (backupState == FileState::Good) {
        // The entry was recorded as not recovered before the backup was tried; only now is it
        // known that its content was replaced.
        if (damaged) damagedFiles_[*damaged].recovered = true;
        engine::Debug::LogWarning(fmt::format("[LOAD] Memento file {} is {}; loaded its backup {} in its place", path,
                                              state == FileState::Damaged ? "damaged" : "missing", backup));
        ReportLoad(typeName, backup, true);
        return true;
    }
    // No file and no backup is a first start: nothing was lost, nothing more to say.
    if (state == FileState::Missing && backupState == FileState::Missing) {
        ReportLoad(typeName, path, false);
        return false;
    }
    // A bad backup is moved aside too and recorded as not recovered, since no further copy is
    // tried after it.
    if (backupState == FileState::Damaged) {
        if (std::optional<std::string> aside = MoveAside(backup)) {
            engine::Debug::LogWarning(fmt::format("[LOAD] Memento backup {} is damaged; kept as {}", backup, *aside));
            damagedFiles_.push_back({backup, std::move(*aside), false});
        }
    }
    // Reached when at least one of the two files existed but neither gave usable data, for example
    // a damaged file with no backup.
    engine::Debug::LogError(
        fmt::format("[LOAD] Memento {0}: neither {1} nor its backup can be read; starting fresh", typeName, path));
    ReportLoad(typeName, path, false);
    return false;
}

// Gives the new path, or none after logging the reason; callers then add no record and do not
// claim the file was kept.
std::optional<std::string> MementoFileStore::MoveAside(const std::string& path) const {
    std::string why;
    if (std::optional<fs::path> aside = engine::MoveDamagedFileAside(path, clock(), why)) return aside->string();
    engine::Debug::LogError(fmt::format("[LOAD] The damaged memento file {} cannot be moved aside: {}", path, why));
    return std::nullopt;
}

// With a background scope open, true means only that the write was queued; its outcome arrives
// later through ReportSave. Otherwise true means that the file was written. `check` judges whether
// the file now on disk is good enough to become the backup.
bool MementoFileStore::WriteMemento(std::string_view typeName, nlohmann::json data, const std::string& path,
                                    const DataReader& check) {
    // The scopes are counted, so queuing continues until the last open one ends.
    const bool background = backgroundScopes_ > 0;
    // Outside the background, this write comes after every queued one.
    if (!background) FinishBackgroundWrites();
    // These four keys are the ones ReadData demands, so a change here must be matched there.
    nlohmann::json document = nlohmann::json::object();
    document["format"] = kMementoFormat;
    document["version"] = kMementoVersion;
    document["type"] = typeName;
    document["data"] = std::move(data);
    std::string text;
    try {
        // The text is built before the folder or the target file is touched, so a failure here
        // leaves the saved file as it was.
        text = document.dump(2);
    } catch (const nlohmann::json::exception& error) {
        // Only texts that are not UTF-8 get here.
        engine::Debug::LogError(fmt::format("Memento {} for {} cannot be written: {}", typeName, path, error.what()));
        return false;
    }
    text.push_back('\n');
    // The folder may be gone (a reset deletes the game-save folder); the write fails and logs
    // if it cannot be made.
    std::error_code folderError;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    std::optional<std::string> previous;
    if (KeepsBackupsIn(folder.string())) {
        // With A on disk, B queued and C being saved now, the backup of C must be B; reading the
        // disk would wrongly give A.
        if (const std::string* queued = writer_ != nullptr ? writer_->PendingContents(path) : nullptr) {
            // A write of this file is still queued: what it writes is what this one replaces.
            previous = *queued;
        } else {
            // Only a good file becomes the backup; a damaged one is kept aside and the backup,
            // older but good, stays.
            std::string read;
            const FileState state = ReadFile(typeName, path, check, &read);
            if (state == FileState::Damaged) {
                if (std::optional<std::string> aside = MoveAside(path)) {
                    engine::Debug::LogWarning(
                        fmt::format("[SAVE] Memento file {} was damaged; kept as {} before saving", path, *aside));
                }
            }
            // If there was no good file, `previous` stays empty and the write is not given a
            // backup to replace, so an existing one remains.
            if (state == FileState::Good) previous = std::move(read);
        }
    }
    if (background) {
        // The queued write takes over its texts, since this call returns before the write need
        // have happened.
        engine::BackgroundFileWriter::Write write;
        write.path = path;
        write.contents = std::move(text);
        if (previous) {
            write.backup = BackupPathOf(path);
            write.previous = std::move(*previous);
        }
        // The callback copies the type and the path because the caller's strings may be gone when
        // it runs. It captures no store, as ReportSave does not need one.
        write.done = [type = std::string(typeName), path](bool written) { ReportSave(type, path, written); };
        BackgroundWriter().Queue(std::move(write));
        return true;
    }
    // The bytes already checked above are handed over as the backup, so what was validated is
    // exactly what is kept.
    const bool written = previous ? engine::AtomicFile::WriteKeepingBackup(path, text, BackupPathOf(path), *previous)
                                  : engine::AtomicFile::Write(path, text);
    ReportSave(typeName, path, written);
    return written;
}

// Used for direct writes at once and for queued ones on completion, so both leave the same log
// lines.
void MementoFileStore::ReportSave(std::string_view typeName, const std::string& path, bool written) {
    if (!written) {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[SAVE] Failed to save memento: {0} at path: {1}", typeName, path), engine::Color::Red()));
        return;
    }
    engine::Debug::Log(CommonExtensions::SetColor(
        fmt::format("[SAVE] Successfully saved memento: {0} at path: {1}", typeName, path), engine::Color::Green()));
}

// Created by the first queued write; until then the pointer is null, which the other users of
// writer_ test for.
engine::BackgroundFileWriter& MementoFileStore::BackgroundWriter() {
    if (writer_ == nullptr) writer_ = std::make_unique<engine::BackgroundFileWriter>();
    return *writer_;
}

void MementoFileStore::DeliverBackgroundWrites() {
    if (writer_ != nullptr) writer_->Deliver();
}

// Without a writer nothing was ever queued, so there is nothing to wait for.
void MementoFileStore::FinishBackgroundWrites() {
    if (writer_ != nullptr) writer_->Finish();
}

// A missing file is the normal case before the first save: said, not warned about.
void MementoFileStore::ReportMissing(const std::string& path) {
    engine::Debug::Log(fmt::format("Memento file {}: the file does not exist", path));
}

void MementoFileStore::ReportUnreadable(const std::string& path, std::string_view why) {
    engine::Debug::LogWarning(fmt::format("Memento file {}: {}", path, why));
}

// `path` names the file the data came from, which is the backup after a recovery. The failure text
// is the same for missing and damaged files; the line logged earlier tells which it was.
void MementoFileStore::ReportLoad(std::string_view typeName, const std::string& path, bool loaded) {
    if (loaded) {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[LOAD] Successfully loaded memento: {0} at path: {1}", typeName, path),
            engine::Color::Green()));
    } else {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[LOAD] Failed loaded memento: {0} can't find at path: {1}", typeName, path),
            engine::Color::Red()));
    }
}
