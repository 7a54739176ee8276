#pragma once

#include <string_view>

#include "engine/core/Vector2.h"

class MapNode;
class ParentSettings;

// What a node tells its drawing. The battle runs the same without one: a headless game
// creates none, and the node only ever writes to it.
class INodeVisualization {
public:
    virtual ~INodeVisualization() = default;

    virtual void SetMapPosition(engine::Vector2 position) = 0;
    virtual void SetSelectionVisualization(bool isSelected) = 0;
    // A new owner (also plays the retake animation).
    virtual void RefreshVisualization(const ParentSettings& settings) = 0;
    virtual void RefreshChargeValue(int value) = 0;
    virtual void RefreshShieldsValue(int value) = 0;
    virtual void SetModeVisualization(std::string_view templateName) = 0;
    // The node lets go of its drawing, which goes away; it must not call the node again.
    virtual void Release(const MapNode& node) = 0;
};
