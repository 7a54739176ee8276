#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Object;
}

// The small notice over the board while the player has paused the battle: "Paused — Space to
// resume" in the current language, in a box under the top panel. The board stays in sight and
// in reach: the box lets the pointer through.
class PauseBanner : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "GUI_PAUSED_BANNER";

    // The box that is shown and hidden.
    engine::Object* box = nullptr;

    void Show(bool shown);
    bool IsShown() const;

    // Builds the banner under `parent`, hidden, its box anchored at the top centre and moved
    // down by `top` (the box's upper edge).
    static PauseBanner* AddTo(engine::Object& parent, float top, const engine::Color& background,
                              const engine::Color& textColor);
};
