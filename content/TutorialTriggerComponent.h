#pragma once

#include "content/TutorialType.h"
#include "engine/core/Behaviour.h"

// Placed on a screen: each time the screen becomes active it asks the tutorial manager for its
// tutorial, which shows it unless the player has finished it.
class TutorialTriggerComponent : public engine::Behaviour {
public:
    TutorialType targetTutorial = TutorialType::MENU_TECHNOLOGY_TREE;

    TutorialType TargetTutorial() const { return targetTutorial; }
    void SetTargetTutorial(TutorialType type) { targetTutorial = type; }

protected:
    void OnEnable() override;
};
