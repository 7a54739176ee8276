#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"
#include "common/MementoReader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
// The saveable managers reach the game's store through Current(); the component that is the
// store (the save-load manager) registers itself when created.
class MementoFileStore {
public:
    static constexpr std::string_view kMementoFormat = "corvane-memento";
    // The newest envelope version this program writes and reads.
    static constexpr int kMementoVersion = 1;

    std::string fileExtension = ".corVane";

    virtual ~MementoFileStore() = default;

    // The registered store; when none is registered or it was destroyed, the first live one
    // found in the loaded scenes (registered then), or none.
    static MementoFileStore* Current();

    const std::string& FileExtension() const { return fileExtension; }

    // "{0}/{1}{2}": directory, file name, extension.
    std::string GetMementoFilePath(std::string_view fileName, std::string_view directoryPath) const;

    // Writes one memento file, creating or replacing it; false (logged) when it could not be written.
    template <SaveLoadSystem::Memento U>
    bool SaveManager(const U& memento, const std::string& fileName, const std::string& directoryPath) {
        return WriteMemento(U::kTypeName, memento.ToJson(), GetMementoFilePath(fileName, directoryPath));
    }

    // Reads one memento file; none when there is no readable memento of type U.
    template <SaveLoadSystem::Memento U>
    std::optional<U> GetSavedManagerMemento(const std::string& fileName, const std::string& directoryPath) {
        const std::string path = GetMementoFilePath(fileName, directoryPath);
        std::optional<U> memento;
        if (std::optional<nlohmann::json> data = ReadMementoData(U::kTypeName, path)) {
            SaveLoadSystem::MementoReader reader(*data);
            U read;
            if (read.FromJson(reader) && !reader.Failed()) {
                memento = std::move(read);
            } else {
                ReportUnreadable(path, reader.Failed() ? reader.Why() : std::string("the data cannot be read"));
            }
        }
        ReportLoad(U::kTypeName, path, memento.has_value());
        return memento;
    }

    // The file's envelope checked and its "data" object, or none after a line naming the reason.
    std::optional<nlohmann::json> ReadMementoData(std::string_view typeName, const std::string& path) const;

protected:
    // `owner` is the component that is this store.
    static void RegisterCurrent(engine::Component& owner);
    // Forgets the registered store if it is `owner` or already dead; another live one stays.
    static void ForgetCurrent(const engine::Component& owner);

private:
    bool WriteMemento(std::string_view typeName, nlohmann::json data, const std::string& path) const;
    static void ReportUnreadable(const std::string& path, std::string_view why);
    static void ReportLoad(std::string_view typeName, const std::string& path, bool loaded);

    static engine::Ref<engine::Component> current_;
};
