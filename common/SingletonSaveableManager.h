#pragma once

#include <optional>
#include <string>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/ISaveable.h"
#include "common/ManagerSingletonBase.h"
#include "common/ManagersContentSetup.h"
#include "common/MementoBase.h"
#include "common/MementoFileStore.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"

// A manager whose state is kept in a memento of class U, saved and loaded through the game's
// memento store (the SaveLoadManager).
//
// The memento file's base name is content: the manager's entry in the managers' content setup
// ("saveFileName"). A template may set `saveFileName` on the component instead, which wins.
template <class T, SaveLoadSystem::Memento U>
class SingletonSaveableManager : public ManagerSingletonBase<T>, public virtual SaveLoadSystem::ISaveable {
public:
    std::string saveFileName;

    // The component's own name when set, else the one content gives the manager's class.
    std::string SaveFileName() const {
        if (!saveFileName.empty()) return saveFileName;
        const ManagersContentSetup* setup = ManagersContentSetup::Instance();
        return setup != nullptr ? setup->GetSaveFileNameByType(this->TypeName()) : std::string();
    }

    bool IsLoaded() const override { return isLoaded; }

    // Loads the saved memento from the folder; without one the manager keeps its state. Either
    // way the manager counts as loaded afterwards.
    void Load(const std::string& directoryPath) override {
        std::optional<U> memento;
        if (MementoFileStore* saves = MementoFileStore::Current()) {
            memento = saves->template GetSavedManagerMemento<U>(NameForFile(), directoryPath);
        } else {
            engine::Debug::LogError(
                fmt::format("[LOAD] Manager {0} cannot load: there is no SaveLoadManager", this->TypeName()));
        }
        if (memento) {
            LoadManager(*memento);
        } else {
            engine::Debug::Log(CommonExtensions::SetColor(
                fmt::format("[LOAD] Manager {0} has no saved memento and contains default data", this->TypeName()),
                engine::Color::Yellow()));
        }
        isLoaded = true;
    }

    void Save(const std::string& directoryPath) override {
        MementoFileStore* saves = MementoFileStore::Current();
        if (saves == nullptr) {
            engine::Debug::LogError(
                fmt::format("[SAVE] Manager {0} cannot save: there is no SaveLoadManager", this->TypeName()));
            return;
        }
        U memento;
        memento.CreateMemento(*this);
        saves->template SaveManager<U>(memento, NameForFile(), directoryPath);
    }

    void ResetGameData() override {}

    // Takes the state from a memento just read; the manager may move what it needs out of it.
    virtual void LoadManager(U& memento) { static_cast<void>(memento); }

protected:
    bool isLoaded = false;

private:
    std::string NameForFile() const {
        std::string name = SaveFileName();
        if (name.empty()) {
            engine::Debug::LogWarning(fmt::format("Manager {0} has no save file name in {1}", this->TypeName(),
                                                  ManagersContentSetup::kAssetName));
        }
        return name;
    }
};
