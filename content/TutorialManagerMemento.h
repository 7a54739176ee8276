/*
 * Declares the saved form of the tutorial progress, two flags that start false, so a fresh memento
 * describes a player who has finished neither tutorial.
 */
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"

// Only declared here: the manager's header includes this one, so including it back would make a
// circle.
class TutorialManager;

// The tutorial manager's saved state: which of the remembered tutorials were finished.
class TutorialManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "TutorialManagerMemento";

    bool isTechnologyTreeTutorialFinishedSave = false;
    bool isGameplayIntroTutorialFinishedSave = false;

    bool IsTechnologyTreeTutorialFinishedSave() const { return isTechnologyTreeTutorialFinishedSave; }
    bool IsGameplayIntroTutorialFinishedSave() const { return isGameplayIntroTutorialFinishedSave; }

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const TutorialManager& sourceManager);
    nlohmann::json ToJson() const override;
    bool FromJson(SaveLoadSystem::MementoReader& data) override;
};
