#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "common/Constants.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/input/Input.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

namespace pointerorders {

inline const MapNode* OtherEnd(const MapConnection& connection, const MapNode& node) {
    return connection.FirstNodeReference() == &node ? connection.SecondNodeReference()
                                                    : connection.FirstNodeReference();
}

// The player's order, as a patient player gives it: all the charge of an own node onto a
// neighbour of another side that it takes at once (the cheapest first, a computer side's
// before a neutral one); else all the charge of an own node far from the front to the own
// neighbour nearest to it; none while nothing pays, so the nodes grow.
inline bool PickOrder(const MapManager& map, const MapNode*& sender, const MapNode*& target) {
    constexpr int kMinimumSend = 6;
    constexpr int kSpareCharge = 2;
    const auto own = [](const MapNode* node) {
        return node != nullptr && node->ParentId() == Constants::NODE_PLAYER_PARENT_ID;
    };
    sender = nullptr;
    target = nullptr;
    int bestScore = 0;
    for (const auto& node : map.MapNodesCollection()) {
        if (!own(node.get()) || node->Values().ChargeValue() < kMinimumSend) continue;
        for (const MapConnection* connection : node->ConnectionsReference()) {
            const MapNode* other = OtherEnd(*connection, *node);
            if (other == nullptr || own(other)) continue;
            const int defence = other->Values().ChargeValue() + other->Values().CurrentShields();
            if (node->Values().ChargeValue() < defence + kSpareCharge) continue;
            const int score = (other->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID ? 1000 : 500) - defence;
            if (score > bestScore) {
                bestScore = score;
                sender = node.get();
                target = other;
            }
        }
    }
    if (sender != nullptr) return true;

    // Steps from each own node to the front (an own node beside another side's), over own nodes.
    std::map<const MapNode*, int> steps;
    std::vector<const MapNode*> wave;
    for (const auto& node : map.MapNodesCollection()) {
        if (!own(node.get())) continue;
        for (const MapConnection* connection : node->ConnectionsReference()) {
            const MapNode* other = OtherEnd(*connection, *node);
            if (other != nullptr && !own(other)) {
                steps[node.get()] = 0;
                wave.push_back(node.get());
                break;
            }
        }
    }
    for (std::size_t next = 0; next < wave.size(); ++next) {
        for (const MapConnection* connection : wave[next]->ConnectionsReference()) {
            const MapNode* other = OtherEnd(*connection, *wave[next]);
            if (!own(other) || steps.count(other) != 0) continue;
            steps[other] = steps[wave[next]] + 1;
            wave.push_back(other);
        }
    }
    int mostCharge = kMinimumSend - 1;
    for (const auto& [node, distance] : steps) {
        if (distance == 0 || node->Values().ChargeValue() <= mostCharge) continue;
        for (const MapConnection* connection : node->ConnectionsReference()) {
            const MapNode* other = OtherEnd(*connection, *node);
            const auto found = steps.find(other);
            if (found == steps.end() || found->second >= distance) continue;
            mostCharge = node->Values().ChargeValue();
            sender = node;
            target = other;
            break;
        }
    }
    return sender != nullptr;
}

// A press on one node, a drag over a few frames and a release on another, as a mouse or a
// finger does it: window pixels found through the battle's camera. One frame per step; false
// when there is no camera to aim with.
inline bool DragBetween(engine::Engine& engine, const MapNode& from, const MapNode& to, bool touch) {
    constexpr std::int64_t kFingerId = 3;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    auto& input = dynamic_cast<engine::HeadlessInputBackend&>(engine.GetInputBackend());
    const engine::Vector2 start = camera->WorldToScreenPoint(from.MapPostion());
    const engine::Vector2 end = camera->WorldToScreenPoint(to.MapPostion());
    using Kind = engine::PointerInput::Kind;
    if (touch) {
        input.QueueFinger(Kind::Down, kFingerId, start);
    } else {
        input.QueueMouseMove(start);
        input.QueueMouseButton(engine::PointerButton::Left, true, start);
    }
    engine.Tick();
    for (int step = 1; step <= 4; ++step) {
        const engine::Vector2 at = start + (end - start) * (static_cast<float>(step) / 4.0f);
        if (touch) {
            input.QueueFinger(Kind::Move, kFingerId, at);
        } else {
            input.QueueMouseMove(at);
        }
        engine.Tick();
    }
    if (touch) {
        input.QueueFinger(Kind::Up, kFingerId, end);
    } else {
        input.QueueMouseButton(engine::PointerButton::Left, false, end);
    }
    engine.Tick();
    return true;
}

}  // namespace pointerorders
