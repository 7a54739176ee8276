#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The battle's drawing templates: node, line and the two mode drawings. Sizes (the node's
// selection circle) and the materials' names are the templates' content. Packets have no
// template: the line's drawing draws them from their state.
class BattleVisualizationTemplates {
public:
    static constexpr std::string_view NODE = "MapNodeVisualization";
    static constexpr std::string_view CONNECTION = "MapConnectionVisualization";
    static constexpr std::string_view DEFAULT_MODE = "DefaultNodeModeVisualization";
    static constexpr std::string_view DEFEND_MODE = "DefendNodeModeVisualization";

    BattleVisualizationTemplates() = delete;

    static void Register(engine::Templates& templates);
};
