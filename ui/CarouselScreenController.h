#pragma once

#include "ui/UIController.h"

// One controller of a main-menu screen on the sliding strip: told when its screen is shown
// (FocusScreen) and when it has been hidden (UnFocusScreen).
class CarouselScreenController : public UIController {
public:
    virtual void FocusScreen() {}
    virtual void UnFocusScreen() {}
};
