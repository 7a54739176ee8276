#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

// An on-screen text label; backends draw what it holds.
class Text : public Behaviour {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    std::string text_;
    Color color_ = Color::White();
};

}  // namespace engine
