#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/CheatInfo.h"
#include "engine/files/SettingsReader.h"
#include "engine/input/Input.h"

class KAPCheatsRegistry;

// The cheats menu's settings asset "KAPCheatsSettings": the key that opens and closes the menu
// and the categories of every registered cheat, rebuilt at start-up.
class KAPCheatsSettings {
public:
    static constexpr std::string_view kAssetName = "KAPCheatsSettings";
    static constexpr std::string_view DEFAULT_CATEGORY_NAME = "Other";
    static constexpr engine::KeyCode kDefaultTriggerKey = engine::KeyCode::F2;

    engine::KeyCode triggerKey = kDefaultTriggerKey;
    std::vector<CheatCategory> cheatsCategories;

    // Loaded on first use; none when the asset is missing or damaged.
    static KAPCheatsSettings* Instance();
    static KAPCheatsSettings Read(engine::SettingsReader& reader);

    // The key of a name such as "F2"; none for a name the game has no key for.
    static std::optional<engine::KeyCode> KeyFromName(std::string_view name);

    // Every registered cheat, by category in order of first appearance.
    void RefreshCheatsCollection(const KAPCheatsRegistry& registry);
};
