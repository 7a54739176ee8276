#pragma once

#include <cmath>

#include "tests/support/BattleFixture.h"

// A large map for the frame checks: nodes of one side on a grid, about three connections per
// node (every node to its right neighbour, every other node also to the one below) and three
// packets in flight per connection (two one way, one back). The grid is wide enough that no
// packet arrives for many seconds, so frames stay in a steady state.
struct BattleGrid {
    static constexpr float kSpacing = 150.0f;

    explicit BattleGrid(BattleFixture& battle, int nodeCount) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        for (int i = 0; i < nodeCount; ++i) {
            battle.AddNode(1, static_cast<float>(i % columns) * kSpacing, static_cast<float>(i / columns) * kSpacing,
                           50);
        }
        for (int i = 0; i < nodeCount; ++i) {
            const int column = i % columns;
            if (column + 1 < columns && i + 1 < nodeCount) battle.Connect(i, i + 1);
            if ((i + i / columns) % 2 == 0 && i + columns < nodeCount) battle.Connect(i, i + columns);
        }
        battle.StartBattle();
        for (const auto& connection : battle.map->MapConnectionsCollection()) {
            MapNode& first = *connection->FirstNodeReference();
            MapNode& second = *connection->SecondNodeReference();
            battle.map->SendChargeBetweenNodes(first, second, 0.05f);
            battle.map->SendChargeBetweenNodes(first, second, 0.05f);
            battle.map->SendChargeBetweenNodes(second, first, 0.05f);
            // Refill, so the next sends never run dry.
            first.Values().SetChargeValue(50);
            second.Values().SetChargeValue(50);
        }
        // Room to grow, so frames also refresh the charge texts.
        for (const auto& node : battle.map->MapNodesCollection()) node->Values().SetChargeValue(10);
    }
};
