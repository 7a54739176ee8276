#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// An animation of a panel or pop-up played on demand; the game's tweens do the work.
class UIAnimation : public engine::Behaviour {
public:
    float animationDurationS = 0.25f;

    virtual void PlayAnimation(std::function<void()> onCopleteHandler) { static_cast<void>(onCopleteHandler); }
};
