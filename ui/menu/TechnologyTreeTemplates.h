#pragma once

#include <string_view>

namespace engine {
class Templates;
}

// The technology-tree screen of the main menu and its parts: the upgrade buttons (normal and
// special), the row of one generation, the line between two upgrades, the info box and the
// shop. Their looks are set here, in reference pixels of the 1920 x 1080 screen.
class TechnologyTreeTemplates {
public:
    static constexpr std::string_view kTechnologyTreeScreen = "TechnologyTreeScreen";
    static constexpr std::string_view kNormalUpgrade = "TechnologyTreeNormalUpgrade";
    static constexpr std::string_view kSpecialUpgrade = "TechnologyTreeSpecialUpgrade";
    static constexpr std::string_view kUpgradesRow = "TechnologyTreeUpgradesRow";
    static constexpr std::string_view kConnection = "TechnologyTreeConnection";

    static void Register(engine::Templates& templates);
};
