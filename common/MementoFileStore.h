#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"
#include "common/MementoReader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/files/BackgroundFileWriter.h"
#include "engine/files/DamagedFile.h"

// Writes and reads manager mementos, one file per manager.
//
// A memento file is "<directory>/<file name><extension>" (always a forward slash) holding the
// JSON envelope {"format": "corvane-memento", "version": 1, "type": "<memento class>",
// "data": {...}}. Files are replaced atomically, so a failed write leaves the previous file.
// Anything that cannot be read as the asked-for memento (missing, empty, damaged, another
// format or type, a field of the wrong shape) reads as "no memento" with a log line naming the
// file and the reason; a file from a newer version of the program is refused, never misread.
// A missing folder is created before a write (a reset deletes the game-save folder).
//
// Inside the folder the game saves into (SavingFolder, and every folder below it) a player's
// progress is never lost to one bad file: each save keeps the previous good file as
// "<file>.bak"; a damaged file is moved aside as "<file>.damaged-<UTC date>-<time>" and the
// backup is loaded in its place. Elsewhere (the scenarios root, the authoring tools' folders)
// files are content: read as they are, never moved, written without a backup.
//
// While a BackgroundSaves scope lives, writes are queued to a background writer and flushed to
// disk on its thread, with the same guarantees: the frame that saves does not wait for the
// disk. Writes land in the order they were made: a write or a read made outside such a scope
// first waits for the queued ones, and a backup taken while a write of the same file is queued
// is that write's contents. Each queued write logs its own success or failure when it has
// ended (Deliver, once a frame, or Finish).
//
// The saveable managers reach the game's store through Current(); the component that is the
// store (the save-load manager) registers itself when created.
class MementoFileStore {
public:
    static constexpr std::string_view kMementoFormat = "corvane-memento";
    // The newest envelope version this program writes and reads.
    static constexpr int kMementoVersion = 1;

    static constexpr std::string_view kBackupSuffix = ".bak";
    static constexpr std::string_view kDamagedSuffix = engine::kDamagedFileSuffix;

    std::string fileExtension = ".corVane";
    // Dates the names damaged files are moved aside to.
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };

    virtual ~MementoFileStore() = default;

    // The registered store; when none is registered or it was destroyed, the first live one
    // found in the loaded scenes (registered then), or none.
    static MementoFileStore* Current();

    const std::string& FileExtension() const { return fileExtension; }

    // "{0}/{1}{2}": directory, file name, extension.
    std::string GetMementoFilePath(std::string_view fileName, std::string_view directoryPath) const;
    // The backup kept beside a memento file: "<path>.bak".
    static std::string BackupPathOf(std::string_view path);

    // The folder the game saves into; none (the default) keeps no backups anywhere.
    virtual std::string SavingFolder() const { return std::string(); }
    // Whether files in `directoryPath` get backups and are moved aside when damaged: it is the
    // saving folder or lies inside it.
    bool KeepsBackupsIn(std::string_view directoryPath) const;

    // Writes one memento file, creating or replacing it; false (logged) when it could not be
    // written. In a BackgroundSaves scope: false (logged) when it cannot be queued; whether it
    // landed is logged when it has ended.
    template <SaveLoadSystem::Memento U>
    bool SaveManager(const U& memento, const std::string& fileName, const std::string& directoryPath) {
        std::optional<U> unused;
        return WriteMemento(U::kTypeName, memento.ToJson(), GetMementoFilePath(fileName, directoryPath),
                            ReaderInto(unused));
    }

    // Reads one memento file (or, where backups are kept, its backup in place of a damaged or
    // missing file); none when there is no readable memento of type U.
    template <SaveLoadSystem::Memento U>
    std::optional<U> GetSavedManagerMemento(const std::string& fileName, const std::string& directoryPath) {
        std::optional<U> memento;
        LoadMemento(U::kTypeName, GetMementoFilePath(fileName, directoryPath), ReaderInto(memento));
        return memento;
    }

    // A damaged file met while loading and moved aside in this run.
    struct DamagedFile {
        std::string path;
        std::string keptAs;
        // Its backup was loaded in its place; otherwise that manager started fresh.
        bool recovered = false;
    };
    const std::vector<DamagedFile>& DamagedFilesMovedAside() const { return damagedFiles_; }

    // Saves made while one lives go through the background writer.
    class BackgroundSaves {
    public:
        explicit BackgroundSaves(MementoFileStore& store) : store_(store) { ++store_.backgroundScopes_; }
        ~BackgroundSaves() { --store_.backgroundScopes_; }
        BackgroundSaves(const BackgroundSaves&) = delete;
        BackgroundSaves& operator=(const BackgroundSaves&) = delete;

    private:
        MementoFileStore& store_;
    };
    // Logs the outcome of the background writes that have ended; call once a frame.
    void DeliverBackgroundWrites();
    // Waits for every queued write to land or fail, and logs each.
    void FinishBackgroundWrites();
    bool HasBackgroundWrites() const { return writer_ != nullptr && writer_->Busy(); }
    // The background writer, made at the first background save (tests reach its seam here).
    engine::BackgroundFileWriter& BackgroundWriter();

    // The file's envelope checked and its "data" object, or none after a line naming the reason.
    std::optional<nlohmann::json> ReadMementoData(std::string_view typeName, const std::string& path) const;

protected:
    // `owner` is the component that is this store.
    static void RegisterCurrent(engine::Component& owner);
    // Forgets the registered store if it is `owner` or already dead; another live one stays.
    static void ForgetCurrent(const engine::Component& owner);

private:
    // Reads a memento's "data" object; false with the reason when a field cannot be read.
    using DataReader = std::function<bool(const nlohmann::json& data, std::string& why)>;
    enum class FileState { Good, Missing, Damaged };

    // A reader that puts the memento read into `out` (left empty when a field fails).
    template <SaveLoadSystem::Memento U>
    static DataReader ReaderInto(std::optional<U>& out) {
        return [&out](const nlohmann::json& data, std::string& why) {
            SaveLoadSystem::MementoReader reader(data);
            U read;
            if (read.FromJson(reader) && !reader.Failed()) {
                out = std::move(read);
                return true;
            }
            why = reader.Failed() ? reader.Why() : std::string("the data cannot be read");
            return false;
        };
    }

    // The envelope checked and its "data" object; otherwise none, with `missing` set for a file
    // that does not exist and `why` (and `newer`) saying what is wrong with one that does.
    std::optional<nlohmann::json> ReadData(std::string_view typeName, const std::string& path, std::string* text,
                                           bool& missing, bool& newer, std::string& why) const;
    // One file read whole; `text` gets its bytes when it is good. A damaged file is reported.
    FileState ReadFile(std::string_view typeName, const std::string& path, const DataReader& read,
                       std::string* text = nullptr) const;
    bool LoadMemento(std::string_view typeName, const std::string& path, const DataReader& read);
    bool WriteMemento(std::string_view typeName, nlohmann::json data, const std::string& path, const DataReader& check);
    static void ReportSave(std::string_view typeName, const std::string& path, bool written);
    // Renames a damaged file to a name no other file has; that name, or none (logged).
    std::optional<std::string> MoveAside(const std::string& path) const;
    static void ReportMissing(const std::string& path);
    static void ReportUnreadable(const std::string& path, std::string_view why);
    static void ReportLoad(std::string_view typeName, const std::string& path, bool loaded);

    static engine::Ref<engine::Component> current_;
    std::vector<DamagedFile> damagedFiles_;
    int backgroundScopes_ = 0;
    std::unique_ptr<engine::BackgroundFileWriter> writer_;
};
