#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

class MapNodeVisualization;

// The drawing of a node's mode, made from the template the mode's profile names and placed
// under the node's drawing. The base only places and removes it.
class NodeModeVisualizationBase : public engine::Behaviour {
public:
    // A copy of the template under the root, finished by its SpawnVisualization; none (with a
    // line in the log) when the template is unknown or has no mode drawing.
    static NodeModeVisualizationBase* Spawn(std::string_view templateName, MapNodeVisualization& root);

    virtual void RefreshModeVisualization(MapNodeVisualization& root);
    // Finishes a fresh copy placed under root.
    virtual void SpawnVisualization(MapNodeVisualization& root);
    virtual void Apply(NodeModeVisualizationBase& currentVisualization);
    virtual void RemoveVisualization(NodeModeVisualizationBase& currentVisualization);
};
