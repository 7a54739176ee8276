#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace AISystem {

// What the AI asks of the game above it; the game root installs these. A query left empty
// answers as that part of the game being absent: no clock, so the AI waits; no scenario
// manager, so nothing starts the AI.
struct AIGameQueries {
    // True while the battle clock counts.
    std::function<bool()> isTimeCounting;
    // The notice raised when a game scenario has loaded; none without a scenario manager.
    std::function<engine::Event<>*()> gameScenarioLoaded;
};

}  // namespace AISystem
