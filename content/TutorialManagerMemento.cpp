/*
 * Moves the two finished flags between a TutorialManager and JSON: CreateMemento copies them out
 * of the manager, ToJson writes them, and FromJson reads them back under the same keys.
 */
#include "content/TutorialManagerMemento.h"

#include "content/TutorialManager.h"

void TutorialManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type fails the cast and leaves both flags as they were.
    if (const auto* tutorials = dynamic_cast<const TutorialManager*>(&sourceManager)) CreateMemento(*tutorials);
}

void TutorialManagerMemento::CreateMemento(const TutorialManager& sourceManager) {
    isTechnologyTreeTutorialFinishedSave = sourceManager.IsTechnologyTreeTutorialFinished();
    isGameplayIntroTutorialFinishedSave = sourceManager.IsGameplayIntroTutorialFinished();
}

nlohmann::json TutorialManagerMemento::ToJson() const {
    return nlohmann::json{{"isTechnologyTreeTutorialFinishedSave", isTechnologyTreeTutorialFinishedSave},
                          {"isGameplayIntroTutorialFinishedSave", isGameplayIntroTutorialFinishedSave}};
}

bool TutorialManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    bool treeFinished = false;
    bool introFinished = false;
    // Reads into locals first, so that when either key fails neither stored flag changes; no
    // half-read state is left behind.
    if (!data.Read("isTechnologyTreeTutorialFinishedSave", treeFinished) ||
        !data.Read("isGameplayIntroTutorialFinishedSave", introFinished)) {
        return false;
    }
    isTechnologyTreeTutorialFinishedSave = treeFinished;
    isGameplayIntroTutorialFinishedSave = introFinished;
    return true;
}
