#pragma once

// The world drawing order of the battle: the sky, then the lines with their packets, then the
// nodes, so that a packet slides under its target's body and vanishes there.
namespace BattleDrawLayers {
inline constexpr int STAR_FIELD = -100;
inline constexpr int CONNECTIONS = 10;
inline constexpr int NODES = 20;
}  // namespace BattleDrawLayers
