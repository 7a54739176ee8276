#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The battle's drawing templates: node, line, packet and the two mode drawings. Sizes (the
// collision circles) and the materials' names are the templates' content.
class BattleVisualizationTemplates {
public:
    static constexpr std::string_view NODE = "MapNodeVisualization";
    static constexpr std::string_view CONNECTION = "MapConnectionVisualization";
    static constexpr std::string_view CHARGE = "ConnectionChargeVisualization";
    static constexpr std::string_view DEFAULT_MODE = "DefaultNodeModeVisualization";
    static constexpr std::string_view DEFEND_MODE = "DefendNodeModeVisualization";

    BattleVisualizationTemplates() = delete;

    static void Register(engine::Templates& templates);
};
