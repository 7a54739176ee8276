/*
 * Loads the trigger key from the settings asset and groups the registered cheats into the
 * categories the menu shows. Instance reads the asset once; the categories stay empty until
 * RefreshCheatsCollection fills them from a registry.
 */
#include "devtools/KAPCheatsSettings.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "devtools/KAPCheatsRegistry.h"
#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"

namespace {

struct KAPCheatsKeyName {
    std::string_view name;
    engine::KeyCode key;
};

constexpr std::array<KAPCheatsKeyName, 5> kKAPCheatsKeyNames{{
    {"F2", engine::KeyCode::F2},
    {"F5", engine::KeyCode::F5},
    {"F11", engine::KeyCode::F11},
    {"Tab", engine::KeyCode::Tab},
    {"Home", engine::KeyCode::Home},
}};

}  // namespace

KAPCheatsSettings* KAPCheatsSettings::Instance() {
    // The result of the first call is kept for the run, a failure included, so a missing asset is
    // not looked for again.
    static std::optional<KAPCheatsSettings> instance = []() -> std::optional<KAPCheatsSettings> {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        if (!reader) return std::nullopt;
        return Read(*reader);
    }();
    return instance ? &*instance : nullptr;
}

KAPCheatsSettings KAPCheatsSettings::Read(engine::SettingsReader& reader) {
    KAPCheatsSettings settings;
    const std::string keyName = reader.Get("triggerKey", std::string("F2"));
    if (std::optional<engine::KeyCode> key = KeyFromName(keyName)) {
        settings.triggerKey = *key;
    } else {
        engine::Debug::LogWarning(
            fmt::format("[KAPCheat] The trigger key \"{0}\" is not a key the game knows; F2 opens the menu", keyName));
    }
    reader.ReportUnknownFields();
    return settings;
}

// Names must match exactly: "f2" gives none, and Read then warns and keeps F2.
std::optional<engine::KeyCode> KAPCheatsSettings::KeyFromName(std::string_view name) {
    for (const KAPCheatsKeyName& entry : kKAPCheatsKeyNames) {
        if (entry.name == name) return entry.key;
    }
    return std::nullopt;
}

void KAPCheatsSettings::RefreshCheatsCollection(const KAPCheatsRegistry& registry) {
    // Starting empty lets a repeated call rebuild the list instead of doubling it.
    cheatsCategories.clear();
    for (const KAPCheatsRegistry::Registration& registration : registry.Registrations()) {
        const std::string categoryName = registration.attribute.CheatCategory.empty()
                                             ? std::string(DEFAULT_CATEGORY_NAME)
                                             : registration.attribute.CheatCategory;
        CheatCategory* category = nullptr;
        for (CheatCategory& existing : cheatsCategories) {
            if (existing.categoryName == categoryName) category = &existing;
        }
        // Adding a category may move the others in memory, so the pointer is looked up afresh for
        // each registration and never kept.
        if (category == nullptr) category = &cheatsCategories.emplace_back(CheatCategory{categoryName, {}});
        // An attribute without a name falls back on the operation's own name, passed through
        // AddSpaces.
        std::string name = registration.attribute.CheatName.empty()
                               ? CommonExtensions::AddSpaces(registration.operation.operationName)
                               : registration.attribute.CheatName;
        category->cheatsCollection.push_back(CheatInfo{std::move(name), registration.operation});
    }
}
