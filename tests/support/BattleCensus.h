#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Vector2.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/MapManager.h"

// What happened in one frame of a battle, told from outside by comparing the map before and
// after it: the owners of the nodes, and the packets on each connection (which ones are gone,
// which ones lost charge). A packet that is gone either reached its target or lost a meeting
// with a hostile packet; where both were within reach in the frame, the one its position and
// speed make come first is taken. It reads the model's public state only, so it counts the same
// for any model of the battle.
class BattleCensus {
public:
    struct Counts {
        int arrivals = 0;
        int meetings = 0;
        int captures = 0;
        int packets = 0;
    };

    explicit BattleCensus(ChargeCollisionRules collisionRules = {}) : rules(collisionRules) {}

    void Before(const MapManager& map) {
        owners.clear();
        for (const auto& node : map.MapNodesCollection()) owners.push_back(node->ParentId());
        packets.clear();
        lineStarts.clear();
        for (const auto& connection : map.MapConnectionsCollection()) {
            lineStarts.push_back(packets.size());
            for (const ConnectionCharge& charge : connection->ChargesCollection()) {
                packets.push_back({charge.ID(), charge.ChargeValue(), charge.SenderParentId(), charge.TargetNodeId(),
                                   charge.MapPosition(), charge.MoveSpeed()});
            }
        }
        lineStarts.push_back(packets.size());
    }

    Counts After(const MapManager& map, float frameS) {
        Counts counts;
        const IdIndexedList<MapNode>& nodes = map.MapNodesCollection();
        for (std::size_t i = 0; i < nodes.Size() && i < owners.size(); ++i) {
            if (nodes[i].ParentId() != owners[i]) ++counts.captures;
        }
        std::size_t line = 0;
        for (const auto& connection : map.MapConnectionsCollection()) {
            if (line + 1 >= lineStarts.size()) break;
            const std::size_t begin = lineStarts[line];
            const std::size_t end = lineStarts[line + 1];
            ++line;
            const std::vector<ConnectionCharge>& now = connection->ChargesCollection();
            counts.packets += static_cast<int>(now.size());
            for (std::size_t i = begin; i < end; ++i) {
                Packet& packet = packets[i];
                const auto found = std::find_if(now.begin(), now.end(),
                                                [&packet](const ConnectionCharge& c) { return c.ID() == packet.id; });
                packet.state = found == now.end()                    ? State::GONE
                               : found->ChargeValue() < packet.value ? State::LOST_CHARGE
                                                                     : State::KEPT;
                packet.partner = -1;
            }
            for (std::size_t i = begin; i < end; ++i) {
                Packet& packet = packets[i];
                if (packet.state != State::GONE) continue;
                const MapNode* target = connection->FirstNodeReference();
                if (target == nullptr || target->NodeId() != packet.target) target = connection->SecondNodeReference();
                float arrivalAt = 2.0f;
                if (target != nullptr) {
                    const engine::Vector2 toTarget{target->MapPostion().x - packet.position.x,
                                                   target->MapPostion().y - packet.position.y};
                    const float step = std::max(packet.speed * frameS, 1e-6f);
                    arrivalAt = (toTarget.Magnitude() - rules.arrivalDistance) / step;
                }
                float meetingAt = 2.0f;
                for (std::size_t j = begin; j < end; ++j) {
                    const Packet& other = packets[j];
                    if (j == i || other.state == State::KEPT || other.parent == packet.parent ||
                        other.target == packet.target) {
                        continue;
                    }
                    const engine::Vector2 gap{other.position.x - packet.position.x,
                                              other.position.y - packet.position.y};
                    const float closing = std::max((packet.speed + other.speed) * frameS, 1e-6f);
                    const float at = (gap.Magnitude() - rules.meetingDistance) / closing;
                    if (at < meetingAt) {
                        meetingAt = at;
                        packet.partner = static_cast<int>(j);
                    }
                }
                if (packet.partner >= 0 && meetingAt < arrivalAt) {
                    ++counts.meetings;
                } else {
                    packet.partner = -1;
                    ++counts.arrivals;
                }
            }
            // Two packets of equal charge that ended each other met once.
            for (std::size_t i = begin; i < end; ++i) {
                const Packet& packet = packets[i];
                if (packet.partner > static_cast<int>(i) &&
                    packets[static_cast<std::size_t>(packet.partner)].partner == static_cast<int>(i)) {
                    --counts.meetings;
                }
            }
        }
        return counts;
    }

private:
    enum class State { KEPT, LOST_CHARGE, GONE };
    struct Packet {
        int id = -1;
        int value = 0;
        int parent = -1;
        int target = -1;
        engine::Vector2 position;
        float speed = 0.0f;
        State state = State::KEPT;
        int partner = -1;
    };

    ChargeCollisionRules rules;
    std::vector<int> owners;
    std::vector<Packet> packets;
    std::vector<std::size_t> lineStarts;
};
