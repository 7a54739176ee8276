#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class MapConnection;
class MapNode;

// What a connection tells its line's drawing. The packets on it are not notified one by one:
// the drawing reads them from the connection's list when the frame is drawn.
class IConnectionVisualization {
public:
    virtual ~IConnectionVisualization() = default;

    // Colours from both ends, the special look, and the connection whose packets are drawn.
    virtual void Initialize(MapConnection& connection) = 0;
    virtual void SetPositions(engine::Vector3 first, engine::Vector2 second) = 0;
    virtual void RefreshVisualization(const MapNode* firstNode, const MapNode* secondNode) = 0;
    virtual void RefreshSpecialConnection(bool isSpecial) = 0;
    // The connection lets go of its drawing, which goes away; it must not call the connection again.
    virtual void Release(const MapConnection& connection) = 0;
};
