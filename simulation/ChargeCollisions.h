#pragma once

#include <cstdint>
#include <vector>

// How close a packet must come to its target node to arrive, and two hostile packets on one
// connection to meet, in map units along the connection's line.
struct ChargeCollisionRules {
    static constexpr float DEFAULT_ARRIVAL_DISTANCE = 0.6f;
    static constexpr float DEFAULT_MEETING_DISTANCE = 0.2f;

    float arrivalDistance = DEFAULT_ARRIVAL_DISTANCE;
    float meetingDistance = DEFAULT_MEETING_DISTANCE;
};

class MapNode;

// A packet as the battle pass keeps it: where it is along its line, counted from its sender's
// end, and what the rules need. Its sender and target are the two ends of the line its lane
// runs along, and its position and direction follow from the line.
struct LaneCharge {
    float distance = 0.0f;
    float moveSpeed = 0.0f;
    int chargeValue = 0;
    int id = -1;
    int senderParentId = -1;
    // Send order on the line, which is the order the packets are listed and saved in.
    std::uint32_t sequence : 30 = 0;
    std::uint32_t isAttackMode : 1 = 0;
    // Saved without a direction: it stays where it is.
    std::uint32_t isStopped : 1 = 0;
};
static_assert(sizeof(LaneCharge) <= 24, "a packet fits in 24 bytes");

// What the pass leaves to be settled once every line has moved: a packet that reached its
// target node, or one that ended in a meeting, each counted off its side's charges in flight.
struct ChargeHit {
    enum class Kind { ARRIVAL, ENDED };

    Kind kind = Kind::ARRIVAL;
    // The target of an arrival.
    MapNode* node = nullptr;
    int chargeValue = 0;
    int senderParentId = -1;
};

// The list of found hits, kept between frames so that a steady battle allocates nothing.
struct ChargeHitBuffers {
    std::vector<ChargeHit> hits;
};
