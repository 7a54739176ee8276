#pragma once

#include <functional>

#include "content/TutorialType.h"

class PopUpController;

// The tutorial pop-up as the tutorials need it; the pop-up manager implements it and the
// tutorial manager finds it among the live objects.
class ITutorialPopUps {
public:
    virtual ~ITutorialPopUps() = default;

    // Queued behind the other pop-ups; `onTutorialFinish` is called when the player closes it
    // on its last page. None when it cannot be shown.
    virtual PopUpController* ShowTutorialPopUp(TutorialType tutorialType,
                                               std::function<void(TutorialType)> onTutorialFinish) = 0;
    // A pop-up of that tutorial is on screen or waiting in the queue.
    virtual bool IsTutorialPopUpPending(TutorialType tutorialType) const = 0;
};
