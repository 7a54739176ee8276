#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/BattleFixture.h"

// A saved map edited by hand into every shape the scenario validator refuses about nodes'
// ids and connections, for the loader to cope with.
namespace defectivemap {

struct Damaged {
    nlohmann::json parents;
    nlohmann::json map;
    // A fragment of each line the loader should write, one per defect.
    std::vector<std::string> expectedLogLines;
    // The connections that should be left: the five sound ones.
    int connectionsLeft = 5;
};

// Sides 2 and 3 face each other across two neutral nodes: a(2) b(3) c(0) d(2) e(0), joined
// a-b, b-c, c-d, d-e, e-a.
inline void BuildSmallMap(BattleFixture& battle) {
    const int a = battle.AddNode(2, 0, 0, 30);
    const int b = battle.AddNode(3, 10, 0, 30);
    const int c = battle.AddNode(0, 10, 10, 5);
    const int d = battle.AddNode(2, 0, 10, 30);
    const int e = battle.AddNode(0, -5, 5, 5);
    battle.Connect(a, b);
    battle.Connect(b, c);
    battle.Connect(c, d);
    battle.Connect(d, e);
    battle.Connect(e, a);
}

inline Damaged Damage(const BattleFixture& battle) {
    Damaged damaged;
    damaged.parents = battle.parents->CreateMemento().ToJson();
    damaged.map = battle.map->CreateMemento().ToJson();
    nlohmann::json& nodes = damaged.map["mapNodesSave"];
    nlohmann::json& lines = damaged.map["mapConnectionsSave"];
    auto nodeId = [&](int index) { return nodes[static_cast<std::size_t>(index)]["nodeId"].get<int>(); };
    auto list = [&](int index, int connectionId) {
        nodes[static_cast<std::size_t>(index)]["connectionsIds"].push_back(connectionId);
    };
    auto line = [&](int id, int first, int second) {
        lines.push_back({{"firstNodeId", first},
                         {"secondNodeId", second},
                         {"id", id},
                         {"isSpecialConnection", false},
                         {"chargesCollection", nlohmann::json::array()}});
    };
    const int ab = lines[0]["id"].get<int>();
    const int bc = lines[1]["id"].get<int>();
    auto dropped = [&](int id, const char* why) {
        damaged.expectedLogLines.push_back(fmt::format("[LOAD] Connection {} dropped: {}", id, why));
    };
    auto unlisted = [&](int node, int id, const char* why) {
        damaged.expectedLogLines.push_back(
            fmt::format("[LOAD] Node {} lists connection {}, which is dropped: {}", nodeId(node), id, why));
    };

    // a names a connection the map does not have.
    list(0, 900001);
    unlisted(0, 900001, "the map has no such connection");
    // d is joined to a node that is not on the map.
    line(900002, nodeId(3), 777);
    list(3, 900002);
    dropped(900002, "its node 777 is not on the map");
    // c is joined to itself.
    line(900003, nodeId(2), nodeId(2));
    list(2, 900003);
    dropped(900003, fmt::format("it joins node {} to itself", nodeId(2)).c_str());
    // a and b are joined a second time.
    line(900004, nodeId(1), nodeId(0));
    list(0, 900004);
    list(1, 900004);
    dropped(900004, "another connection joins its nodes already");
    // The id of a-b is used again, for c-e.
    line(ab, nodeId(2), nodeId(4));
    dropped(ab, "its id is used already");
    // e lists b-c, which does not touch it.
    list(4, bc);
    unlisted(4, bc, "it does not touch the node");
    // b-d is listed by b only.
    line(900005, nodeId(1), nodeId(3));
    list(1, 900005);
    dropped(900005, fmt::format("its node {} does not list it", nodeId(3)).c_str());
    // A second node with e's id.
    nlohmann::json twin = nodes[4];
    twin["mapPostion"] = {30.0f, 30.0f, 0.0f};
    twin["connectionsIds"] = nlohmann::json::array();
    nodes.push_back(twin);
    damaged.expectedLogLines.push_back(fmt::format("[LOAD] Node {} dropped: its id is used already", nodeId(4)));
    // d lists c-d twice.
    list(3, lines[2]["id"].get<int>());
    unlisted(3, lines[2]["id"].get<int>(), "it is listed twice");
    return damaged;
}

}  // namespace defectivemap
