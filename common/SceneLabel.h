#pragma once

#include <cstdint>

// The game's scenes as flags, so a manager can belong to several of them.
enum class SceneLabel : std::int32_t {
    NO_SET = 1,
    MAIN_MENU = 2,
    GAME = 4,
    SCENARIO_EDITOR = 8,
};

constexpr SceneLabel operator|(SceneLabel a, SceneLabel b) {
    return static_cast<SceneLabel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr SceneLabel operator&(SceneLabel a, SceneLabel b) {
    return static_cast<SceneLabel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// True when any flag of `flags` is among `set`.
constexpr bool HasAnyFlag(SceneLabel set, SceneLabel flags) { return static_cast<std::int32_t>(set & flags) != 0; }
