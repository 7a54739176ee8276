#pragma once

// The world drawing order of the battle: the sky, the lines, the packets on them, then the
// nodes, so that a packet slides under its target's body and vanishes there. A line's drawing
// paints its packets itself, so its line parts take their own, lower layer.
namespace BattleDrawLayers {
inline constexpr int STAR_FIELD = -100;
inline constexpr int LINES = 10;
inline constexpr int PACKETS = 15;
inline constexpr int NODES = 20;
}  // namespace BattleDrawLayers
