#pragma once

#include "content/TutorialType.h"
#include "engine/core/Behaviour.h"

// Placed on a screen: each time the screen is opened it asks the tutorial manager for its
// tutorial, which shows it unless the player has finished it. A screen counts as opened once it
// has stayed active for kSettleSeconds and, when it has a rectangle, lies on the screen: a menu
// that builds its side screens active and puts them away while it lays itself out asks nothing,
// and a screen sliding in asks when it has arrived.
class TutorialTriggerComponent : public engine::Behaviour {
public:
    static constexpr double kSettleSeconds = 0.1;

    TutorialType targetTutorial = TutorialType::MENU_TECHNOLOGY_TREE;

    TutorialType TargetTutorial() const { return targetTutorial; }
    void SetTargetTutorial(TutorialType type) { targetTutorial = type; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool IsOnScreen() const;

    bool askPending_ = false;
    double activeSince_ = 0.0;
};
