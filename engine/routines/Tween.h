#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Ease.h"

namespace engine {

class TweenManager;

// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// Names a tween made by TweenManager; its setters shape the tween and return the handle, so
// calls chain. Once the tween has ended every call does nothing. A handle must not outlive
// the engine whose tweens it names.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // OutQuad unless told otherwise.
    Tween SetEase(Ease ease) const;
    // Seconds before the tween starts; its start value is read when it starts.
    Tween SetDelay(float seconds) const;
    // Rounds to play, -1 for ever (1 by default). Additive tweens play once.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Advance by real time instead of scaled game time.
    Tween SetUnscaledTime(bool unscaled) const;
    // Runs when the tween reaches its end or is killed with completion.
    Tween OnComplete(std::function<void()> handler) const;
    void Kill(bool complete = false) const;

private:
    friend class TweenManager;

    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

namespace detail {

using TweenValues = std::array<float, 4>;

// How a tweened type maps onto up to four floats.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kSize = 1;
    static TweenValues Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const TweenValues& v) { return v[0]; }
};

template <>
struct TweenValue<Vector3> {
    static constexpr int kSize = 3;
    static TweenValues Pack(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static Vector3 Unpack(const TweenValues& v) { return {v[0], v[1], v[2]}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int kSize = 4;
    static TweenValues Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const TweenValues& v) { return {v[0], v[1], v[2], v[3]}; }
};

}  // namespace detail

}  // namespace engine
