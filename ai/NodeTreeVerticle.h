#pragma once

class MapConnection;
class MapNode;

namespace AISystem {

// One scored candidate move: the node scored and, for an attack, the connection leading to it.
class NodeTreeVerticle {
public:
    NodeTreeVerticle() = default;
    NodeTreeVerticle(int value, MapNode* node, MapConnection* connection)
        : verticleValue(value), targetNode(node), sourceConnection(connection) {}

    int VerticleValue() const { return verticleValue; }
    MapNode* TargetNode() const { return targetNode; }
    MapConnection* SourceConnection() const { return sourceConnection; }

    // Orders by score, ascending.
    int CompareTo(const NodeTreeVerticle& other) const {
        return verticleValue < other.verticleValue ? -1 : (verticleValue > other.verticleValue ? 1 : 0);
    }
    bool Equals(int other) const { return verticleValue == other; }

private:
    int verticleValue = 0;
    MapNode* targetNode = nullptr;
    MapConnection* sourceConnection = nullptr;
};

}  // namespace AISystem
