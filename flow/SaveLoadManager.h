#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "common/ManagerSingletonBase.h"
#include "common/MementoBase.h"
#include "common/MementoReader.h"
#include "flow/PathControllerBase.h"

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
// The whole-game operations take the game manager's ordered manager list and scene label.
class SaveLoadManager : public ManagerSingletonBase<SaveLoadManager> {
public:
    static constexpr std::string_view kTypeName = "SaveLoadManager";
    static constexpr std::string_view kMementoFormat = "corvane-memento";
    // The newest envelope version this program writes and reads.
    static constexpr int kMementoVersion = 1;

    std::string fileExtension = ".corVane";

    // Declared for listeners to come; nothing raises these three.
    engine::Event<> OnResetGame;
    engine::Event<> OnLoadGame;
    engine::Event<> OnSaveGame;
    // Raised at the end of ResetGame, and of SaveGame and SaveGameAtEndScenario.
    engine::Event<> OnResetCompleted;
    engine::Event<> OnSaveCompleted;
    // Declared and never raised.
    engine::Event<> OnLoadCompleted;

    const std::string& FileExtension() const { return fileExtension; }
    // The path controller, made when the manager is created; none before that.
    PathControllerBase* Path() const { return path_.get(); }
    // The game-save folder ("" before the manager is created).
    std::string DataSavePath() const;

    // Every saveable manager with content on the scene writes its memento to the game-save
    // folder; in the game scene the scenario-saveable ones are left out.
    void SaveGame(const std::vector<IManager*>& managers, SceneLabel currentScene);
    // The player-state managers with content on the scene are written, the in-progress scenario
    // folder is cleared and the wallet forgets the battle to resume.
    void SaveGameAtEndScenario(const std::vector<IManager*>& managers, SceneLabel currentScene);
    // Every saveable manager resets its data, then the game-save folder is emptied. Nothing is
    // saved again here: the next save writes the reset state.
    void ResetGame(const std::vector<IManager*>& managers);
    // DataSavePath + "/" + folderName, created when missing.
    std::string GetSavePathSubfolder(std::string_view folderName) const;
    void DeleteCurrentSaveFiles();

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
    void Awake() override;

private:
    bool WriteMemento(std::string_view typeName, nlohmann::json data, const std::string& path) const;
    static void ReportUnreadable(const std::string& path, std::string_view why);
    static void ReportLoad(std::string_view typeName, const std::string& path, bool loaded);

    std::unique_ptr<PathControllerBase> path_;
};
