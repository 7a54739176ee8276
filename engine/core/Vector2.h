#pragma once

#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// A position or direction on the 2D map, in single precision.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2&) const = default;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 FromVector3(const Vector3& v) { return {v.x, v.y}; }
    constexpr Vector3 ToVector3(float z = 0.0f) const { return {x, y, z}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // The unit vector in the same direction; a vector too short to have one gives zero.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? Vector2{x / length, y / length} : Zero();
    }
};

}  // namespace engine
