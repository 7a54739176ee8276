#pragma once

#include <string_view>

namespace engine {
class Templates;
}  // namespace engine

// The level select screen of the main menu, one row of its path and the line between two
// rows. Their looks are set here.
class LvlSelectTemplates {
public:
    static constexpr std::string_view kLvlSelectScreen = "LvlSelectScreen";
    static constexpr std::string_view kScenarioRow = "LvlSelectScenarioRow";
    static constexpr std::string_view kConnection = "LvlSelectConnection";

    static void Register(engine::Templates& templates);
};
