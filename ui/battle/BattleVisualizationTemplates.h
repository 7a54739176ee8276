#pragma once

#include <string_view>

namespace engine {
class Templates;
}
struct BattleLookSettings;

// The battle's drawing templates: node, line, the two mode drawings and the star field behind
// the map. Their sizes, colours, icons and animation timings come from the battle look; the
// materials' names are the templates' own. Packets have no template: the line's drawing paints
// them from their state.
class UILayoutFiles;

class BattleVisualizationTemplates {
public:
    static constexpr std::string_view NODE = "MapNodeVisualization";
    static constexpr std::string_view CONNECTION = "MapConnectionVisualization";
    static constexpr std::string_view DEFAULT_MODE = "DefaultNodeModeVisualization";
    static constexpr std::string_view DEFEND_MODE = "DefendNodeModeVisualization";
    static constexpr std::string_view STAR_FIELD = "StarFieldBackground";

    BattleVisualizationTemplates() = delete;

    // With the shipped look.
    static void Register(engine::Templates& templates);
    // The templates keep their own copy of the look.
    static void Register(engine::Templates& templates, const BattleLookSettings& look);
    // With the shipped look and the theme of the game's layout files.
    static void Register(engine::Templates& templates, UILayoutFiles& files);
    static void Register(engine::Templates& templates, const BattleLookSettings& look, UILayoutFiles& files);
};
