#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The technology-tree screen of the main menu and its parts: the upgrade buttons (normal and
// special), the row of one generation, the line between two upgrades, the info box and the
// shop. Each is built from the layout file of its name in data/UI, its colours from the theme;
// the generations are placed by the tree's code with the sizes those files give.
class TechnologyTreeTemplates {
public:
    static constexpr std::string_view kTechnologyTreeScreen = "TechnologyTreeScreen";
    static constexpr std::string_view kNormalUpgrade = "TechnologyTreeNormalUpgrade";
    static constexpr std::string_view kSpecialUpgrade = "TechnologyTreeSpecialUpgrade";
    static constexpr std::string_view kUpgradesRow = "TechnologyTreeUpgradesRow";
    static constexpr std::string_view kConnection = "TechnologyTreeConnection";

    static void Register(engine::Templates& templates);
    // The layouts and the theme are read through `files`.
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
