#pragma once

#include "ui/framework/UIAnimation.h"

// Played when a panel or pop-up is shown; its set-up puts the panel in the starting look as
// soon as the object is created.
class InAnimation : public UIAnimation {
protected:
    void Awake() override { SetUp(); }
    virtual void SetUp() {}
};
