#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/files/SettingsReader.h"

// The template names the game manager creates at start, from the settings asset
// "GameManagerSetup": the event hubs, then the managers (in the order every later sequence
// visits them), then the objects only debug builds have.
struct GameManagerSetup {
    static constexpr std::string_view kAssetName = "GameManagerSetup";

    std::vector<std::string> eventsCollection;
    std::vector<std::string> managersCollection;
    std::vector<std::string> debugOnlyCollection;

    // Read from the shipped asset; empty lists (after the assets' log line) when it is missing.
    static GameManagerSetup Load();
    static GameManagerSetup Read(engine::SettingsReader& reader);

    // The templates to create, in creation order.
    std::vector<std::string> TemplatesToCreate(bool isDebugBuild) const;
};
