#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"

#include "engine/core/Color.h"

// A parent's three colours: its nodes and packets (main), their numbers (font) and their shield
// display (shield).
class ParentSettings {
public:
    static constexpr engine::Color DEFAULT_MAIN_COLOR{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color DEFAULT_FONT_COLOR{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color DEFAULT_SHIELD_COLOR{0.0f, 0.0f, 1.0f, 1.0f};

    ParentSettings() = default;
    ParentSettings(const engine::Color& main, const engine::Color& font, const engine::Color& shield)
        : mainColor(main), fontColor(font), shieldColor(shield) {}

    const engine::Color& MainColor() const { return mainColor; }
    const engine::Color& FontColor() const { return fontColor; }
    const engine::Color& ShieldColor() const { return shieldColor; }
    void SetMainColor(const engine::Color& color) { mainColor = color; }
    void SetFontColor(const engine::Color& color) { fontColor = color; }
    void SetShieldsColor(const engine::Color& color) { shieldColor = color; }

    bool operator==(const ParentSettings&) const = default;

    // A colour is four floats (r, g, b, a), each from 0 to 1.
    template <class Archive>
    bool Fields(Archive& a);

private:
    engine::Color mainColor = DEFAULT_MAIN_COLOR;
    engine::Color fontColor = DEFAULT_FONT_COLOR;
    engine::Color shieldColor = DEFAULT_SHIELD_COLOR;
};
