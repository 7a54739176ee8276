#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/IPainter.h"

// A painter that keeps every call, in order, for tests of drawings that paint themselves.
class RecordingPainter : public engine::IPainter {
public:
    enum class Kind { Disc, Ring, Line, Sprite, Label, Box };

    struct Call {
        Kind kind;
        engine::Vector2 center;
        // Disc and ring: the radius; line: the width; sprite and box: the box's width; label:
        // the height.
        float size = 0.0f;
        // Ring: the thickness; sprite and box: the box's height.
        float extra = 0.0f;
        engine::Color color;
        // Sprite: its name; label: its text.
        std::string text;
        // Line: the end point.
        engine::Vector2 to;
    };

    void Disc(const engine::Vector2& center, float radius, const engine::Color& color) override {
        calls.push_back({Kind::Disc, center, radius, 0.0f, color, {}, {}});
    }
    void Ring(const engine::Vector2& center, float radius, float thickness, const engine::Color& color) override {
        calls.push_back({Kind::Ring, center, radius, thickness, color, {}, {}});
    }
    void Line(const engine::Vector2& from, const engine::Vector2& to, float width,
              const engine::Color& color) override {
        calls.push_back({Kind::Line, from, width, 0.0f, color, {}, to});
    }
    void Box(const engine::Vector2& center, const engine::Vector2& size, const engine::Color& color) override {
        calls.push_back({Kind::Box, center, size.x, size.y, color, {}, {}});
    }
    void Sprite(std::string_view sprite, const engine::Vector2& center, const engine::Vector2& size,
                const engine::Color& color) override {
        calls.push_back({Kind::Sprite, center, size.x, size.y, color, std::string(sprite), {}});
    }
    void Label(std::string_view text, const engine::Vector2& center, float height,
               const engine::Color& color) override {
        calls.push_back({Kind::Label, center, height, 0.0f, color, std::string(text), {}});
    }

    int Count(Kind kind) const {
        int count = 0;
        for (const Call& call : calls) count += call.kind == kind ? 1 : 0;
        return count;
    }

    std::vector<Call> calls;
};

// A painter that only counts, so that a drawing's own allocations can be measured.
class CountingPainter : public engine::IPainter {
public:
    void Disc(const engine::Vector2&, float, const engine::Color&) override { ++calls; }
    void Ring(const engine::Vector2&, float, float, const engine::Color&) override { ++calls; }
    void Line(const engine::Vector2&, const engine::Vector2&, float, const engine::Color&) override { ++calls; }
    void Box(const engine::Vector2&, const engine::Vector2&, const engine::Color&) override { ++calls; }
    void Sprite(std::string_view, const engine::Vector2&, const engine::Vector2&, const engine::Color&) override {
        ++calls;
    }
    void Label(std::string_view, const engine::Vector2&, float, const engine::Color&) override { ++calls; }

    long calls = 0;
};
