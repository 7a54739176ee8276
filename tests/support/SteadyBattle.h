#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/Constants.h"
#include "tests/support/BattleFixture.h"

// A battle that stays as it is while everything happens: one side holds a grid of nodes six
// units apart (about one and a half connections per node), and each frame sends, round the
// connections and both ways in turn, as many packets as arrive, so every node grows, packets
// fly and arrive every frame and the number in flight stays near the target.
class SteadyBattle {
public:
    static constexpr float kSpacing = 6.0f;
    static constexpr float kFrameS = 1.0f / 60.0f;
    static constexpr float kSendShare = 0.5f;

    SteadyBattle(int nodeCount, int packetTarget, BattleFixture::Drawings drawings = BattleFixture::Drawings::NONE)
        : battle(2, drawings) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nodeCount))));
        for (int i = 0; i < nodeCount; ++i) {
            battle.AddNode(1, static_cast<float>(i % columns) * kSpacing, static_cast<float>(i / columns) * kSpacing,
                           50);
        }
        for (int i = 0; i < nodeCount; ++i) {
            if (i % columns + 1 < columns && i + 1 < nodeCount) battle.Connect(i, i + 1);
            if ((i + i / columns) % 2 == 0 && i + columns < nodeCount) battle.Connect(i, i + columns);
        }
        battle.StartBattle();
        for (const auto& connection : battle.map->MapConnectionsCollection()) {
            lanes.push_back({connection->FirstNodeReference(), connection->SecondNodeReference()});
        }
        // A packet flies the spacing less the arrival distance at the base speed.
        const float flightS =
            (kSpacing - ChargeCollisionRules::DEFAULT_ARRIVAL_DISTANCE) / Constants::CONNECTION_SPEED_BASE;
        sendsPerFrame = std::max(1, static_cast<int>(std::lround(packetTarget * kFrameS / flightS)));
        for (int i = 0; i < static_cast<int>(flightS / kFrameS) * 3; ++i) Frame();
    }

    void Send() {
        for (int i = 0; i < sendsPerFrame; ++i) {
            const auto& [first, second] = lanes[next];
            if (flip) {
                battle.map->SendChargeBetweenNodes(*second, *first, kSendShare);
            } else {
                battle.map->SendChargeBetweenNodes(*first, *second, kSendShare);
            }
            if (++next == lanes.size()) {
                next = 0;
                flip = !flip;
            }
        }
    }
    void Frame() {
        Send();
        battle.engine.Tick();
    }

    BattleFixture battle;
    std::vector<std::pair<MapNode*, MapNode*>> lanes;
    std::size_t next = 0;
    bool flip = false;
    int sendsPerFrame = 1;
};
