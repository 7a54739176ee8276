#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// An on-screen text label; backends draw what it holds, at its size and alignment.
class Text : public Behaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // In reference pixels on a canvas; in the world, in hundredths of a world unit (scaled by
    // the object's scale).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    enum class Alignment { Left, Center, Right };
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

    // A text that changes every frame (a clock) is drawn glyph by glyph from glyphs kept by
    // the backend, so a new value costs no new picture of the whole text. On canvases. Digits
    // and signs look as the whole text does; glyphs that overlap (a kerned pair) blend apart.
    bool DrawnFromGlyphs() const { return drawnFromGlyphs_; }
    void SetDrawnFromGlyphs(bool fromGlyphs) { drawnFromGlyphs_ = fromGlyphs; }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::Center;
    bool drawnFromGlyphs_ = false;
};

}  // namespace engine
