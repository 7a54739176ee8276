#pragma once

#include "ui/framework/UIController.h"

// The controller of a screen on the main menu's sliding strip. The carousel focuses a screen
// when it slides in (after activating it) and unfocuses it when it has slid out (after
// deactivating it), so a screen can build its content only while it is seen.
class CarouselScreenController : public UIController {
public:
    virtual void FocusScreen() {}
    virtual void UnFocusScreen() {}
};
