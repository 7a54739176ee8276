#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}  // namespace engine
class UILayoutFiles;

// The level select screen of the main menu, one row of its path and the line between two
// rows. Each is built from the file of data/UI named after its template; the code binds the
// parts, adds the widgets that follow the player's record and places the rows.
class LvlSelectTemplates {
public:
    static constexpr std::string_view kLvlSelectScreen = "LvlSelectScreen";
    static constexpr std::string_view kScenarioRow = "LvlSelectScenarioRow";
    static constexpr std::string_view kConnection = "LvlSelectConnection";

    static void Register(engine::Templates& templates);
    // The same, reading the layouts through `files` (shared with the other screens).
    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
