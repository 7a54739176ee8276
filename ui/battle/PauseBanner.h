#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}

// The small notice over the board while the player has paused the battle: "Paused — Space to
// resume" in the current language, in a box under the top panel. The board stays in sight and
// in reach: the box lets the pointer through. The top panel's layout draws it.
class PauseBanner : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "GUI_PAUSED_BANNER";

    // The box that is shown and hidden.
    engine::Object* box = nullptr;

    void Show(bool shown);
    bool IsShown() const;
};
