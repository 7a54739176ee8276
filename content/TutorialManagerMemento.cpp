/*
 * Copies the manager's two finished flags into the memento; a manager of another type fails the
 * cast and leaves the memento's fields as they were.
 */
#include "content/TutorialManagerMemento.h"

#include "content/TutorialManager.h"

void TutorialManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* tutorials = dynamic_cast<const TutorialManager*>(&sourceManager)) CreateMemento(*tutorials);
}

void TutorialManagerMemento::CreateMemento(const TutorialManager& sourceManager) {
    isTechnologyTreeTutorialFinishedSave = sourceManager.IsTechnologyTreeTutorialFinished();
    isGameplayIntroTutorialFinishedSave = sourceManager.IsGameplayIntroTutorialFinished();
}
