#pragma once

#include <utility>
#include <vector>

// How close a packet must come to its target node to arrive, and two hostile packets on one
// connection to meet, in map units along the connection's line.
struct ChargeCollisionRules {
    static constexpr float DEFAULT_ARRIVAL_DISTANCE = 0.6f;
    static constexpr float DEFAULT_MEETING_DISTANCE = 0.2f;

    float arrivalDistance = DEFAULT_ARRIVAL_DISTANCE;
    float meetingDistance = DEFAULT_MEETING_DISTANCE;
};

class MapConnection;

// One overlap that began: a packet reaching its target node, or two packets meeting.
struct ChargeHit {
    enum class Kind { ARRIVAL, MEETING };

    Kind kind = Kind::ARRIVAL;
    MapConnection* connection = nullptr;
    // The packet; for a meeting, the older of the two.
    int chargeId = -1;
    // The target node of an arrival, the younger packet of a meeting.
    int otherId = -1;
};

// Working lists of the collision pass, kept between frames so that a steady battle allocates
// nothing.
struct ChargeHitBuffers {
    std::vector<ChargeHit> hits;
    // Where each packet of one connection stands along its line before and after its move.
    std::vector<float> before;
    std::vector<float> along;
    // When in the frame (0 to 1) each packet came within reach of its target, above 1 if it
    // did not, and whether it met another packet before that.
    std::vector<float> arrivalAt;
    std::vector<char> metFirst;
    // Packets of one connection by where the stretch they swept begins, for long lists.
    std::vector<std::pair<float, int>> order;
    std::vector<std::pair<int, int>> pairs;
};
