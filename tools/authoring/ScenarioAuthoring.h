#pragma once

#include <filesystem>
#include <string>

#include "tools/authoring/ScenarioLayout.h"

// Builds a scenario from a layout with the game's own managers, the way the scenario editor
// would (new scenario, computer sides added, nodes placed and given owners, modes and charge,
// connections drawn, AI settings and star times set), then lets every scenario manager save
// itself into the folder. Ids come from the game's random source seeded with the layout's
// seed, so the same layout always gives the same bytes.
//
// The folder is replaced as a whole, and only when it is new or holds nothing but memento
// files: a wrong path never wipes anything else. Nothing is written when the layout has a
// problem; each one is an error line naming the layout and the field.
class ScenarioAuthoring {
public:
    static bool AuthorFile(const std::filesystem::path& layoutFile, const std::filesystem::path& scenarioFolder);
    // `source` names the layout in messages.
    static bool Author(const ScenarioLayout& layout, const std::string& source,
                       const std::filesystem::path& scenarioFolder);
};
