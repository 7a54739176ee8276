/*
 * Reads three lists of template names from the settings asset and joins them in creation order. A
 * list the asset leaves out falls back to empty.
 */
#include "flow/GameManagerSetup.h"

#include <optional>

#include "engine/files/SettingsAssets.h"

GameManagerSetup GameManagerSetup::Load() {
    std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
    return reader ? Read(*reader) : GameManagerSetup();
}

GameManagerSetup GameManagerSetup::Read(engine::SettingsReader& reader) {
    GameManagerSetup setup;
    setup.eventsCollection = reader.Get("eventsCollection", setup.eventsCollection);
    setup.managersCollection = reader.Get("managersCollection", setup.managersCollection);
    setup.debugOnlyCollection = reader.Get("debugOnlyCollection", setup.debugOnlyCollection);
    reader.ReportUnknownFields();
    return setup;
}

// With events {A}, managers {B, C} and debug {D}, the result is A, B, C, D in a debug build and A,
// B, C otherwise. Repeated names are kept, so GameManager would create that template twice.
std::vector<std::string> GameManagerSetup::TemplatesToCreate(bool isDebugBuild) const {
    std::vector<std::string> names = eventsCollection;
    names.insert(names.end(), managersCollection.begin(), managersCollection.end());
    if (isDebugBuild) names.insert(names.end(), debugOnlyCollection.begin(), debugOnlyCollection.end());
    return names;
}
