#include "content/TutorialTriggerComponent.h"

#include "content/TutorialManager.h"

void TutorialTriggerComponent::OnEnable() {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->TryShowTutorial(targetTutorial);
}
