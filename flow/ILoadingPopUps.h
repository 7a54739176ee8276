#pragma once

#include "flow/ILoadingProgress.h"

// The loading pop-up as the scene-loading sequence needs it; the pop-up manager implements it
// and the scenarios manager finds it among the live objects. The manager's own entry point
// returns its concrete controller (a covariant override of this).
class ILoadingPopUps {
public:
    virtual ~ILoadingPopUps() = default;

    // Shows the pop-up for maxValue steps; none when it cannot be shown.
    virtual ILoadingProgress* ShowLoadingPopUp(float maxValue) = 0;
};
