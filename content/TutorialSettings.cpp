/*
 * Turns the tutorials' JSON into definitions and keeps one result for the whole process. Instance
 * fetches the asset when nothing is kept and hands it to Read, which passes each list entry to
 * ReadTutorialDefinition, which in turn passes each page to ReadTutorialPage. A fault is reported
 * where it is found, and an empty optional tells the caller to leave out just that entry, so one
 * bad page costs neither its tutorial nor the others.
 */
#include "content/TutorialSettings.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace {

// The settings are empty until the first read. The flag remembers that ResetInstance ran, so that
// the next read reloads the asset first.
struct KeptTutorialSettings {
    std::optional<TutorialSettings> settings;
    bool reloadAsset = false;
};

KeptTutorialSettings& KeptTutorials() {
    static KeptTutorialSettings kept;
    return kept;
}

std::optional<TutorialElement> ReadTutorialPage(const nlohmann::json& data, const std::string& source) {
    if (!data.is_object()) {
        engine::SettingsReader::Warn(source, fmt::format("a page should be an object, found {}", data.type_name()));
        return std::nullopt;
    }
    engine::SettingsReader reader(data, source);
    TutorialElement element;
    element.titleKey = reader.Get<std::string>("titleKey", "");
    element.dscKey = reader.Get<std::string>("dscKey", "");
    element.imgTexture = reader.Get<std::string>("imgTexture", "");
    reader.ReportUnknownFields();
    // Judged after the unknown fields are reported, so a misspelt key is named along with the
    // field it leaves empty. The title key may stay empty.
    if (element.dscKey.empty() || element.imgTexture.empty()) {
        engine::SettingsReader::Warn(source, "a page needs its \"dscKey\" and its \"imgTexture\"");
        return std::nullopt;
    }
    return element;
}

std::optional<TutorialDefinition> ReadTutorialDefinition(const nlohmann::json& data, const std::string& source) {
    if (!data.is_object()) {
        engine::SettingsReader::Warn(source, fmt::format("should be an object, found {}", data.type_name()));
        return std::nullopt;
    }
    engine::SettingsReader reader(data, source);
    const std::string typeName = reader.Get<std::string>("typeOfTutorial", "");
    const std::optional<TutorialType> type = TutorialTypeFromName(typeName);
    const nlohmann::json* pages = reader.Raw("tutorialElements");
    reader.ReportUnknownFields();
    if (!type) {
        engine::SettingsReader::Warn(source, fmt::format("\"typeOfTutorial\" is \"{}\", no tutorial type", typeName));
        return std::nullopt;
    }
    TutorialDefinition definition;
    definition.typeOfTutorial = *type;
    // A definition whose page list is absent or not a list is still kept, with no pages, so a
    // caller that finds a definition must be ready for an empty one.
    if (pages == nullptr) return definition;
    if (!pages->is_array()) {
        engine::SettingsReader::Warn(source, "\"tutorialElements\" should be a list");
        return definition;
    }
    for (std::size_t i = 0; i < pages->size(); ++i) {
        // The source text grows with the depth: the first page of the second tutorial is reported
        // as "<source> tutorials[1] tutorialElements[0]".
        if (auto page = ReadTutorialPage((*pages)[i], fmt::format("{} tutorialElements[{}]", source, i))) {
            definition.tutorialElements.push_back(std::move(*page));
        }
    }
    return definition;
}

}  // namespace

// The reference leads into the kept settings, which ResetInstance destroys, so it must not be held
// across a reset.
const TutorialSettings& TutorialSettings::Instance() {
    KeptTutorialSettings& kept = KeptTutorials();
    if (!kept.settings) {
        engine::SettingsAssets& assets = engine::SettingsAssets::Default();
        if (kept.reloadAsset) assets.Reload(kAssetName);
        kept.reloadAsset = false;
        std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName);
        // Empty settings are kept too, so a missing asset is not looked for again until
        // ResetInstance.
        kept.settings = reader ? Read(*reader) : TutorialSettings{};
    }
    return *kept.settings;
}

void TutorialSettings::ResetInstance() {
    KeptTutorialSettings& kept = KeptTutorials();
    kept.settings.reset();
    kept.reloadAsset = true;
}

TutorialSettings TutorialSettings::Read(engine::SettingsReader& reader) {
    TutorialSettings settings;
    const nlohmann::json* list = reader.Raw("tutorials");
    reader.ReportUnknownFields();
    if (list == nullptr) return settings;
    if (!list->is_array()) {
        engine::SettingsReader::Warn(reader.Source(), "field \"tutorials\" should be a list");
        return settings;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto definition = ReadTutorialDefinition((*list)[i], fmt::format("{} tutorials[{}]", reader.Source(), i))) {
            settings.tutorials.push_back(std::move(*definition));
        }
    }
    return settings;
}

// The result points into the tutorials vector and holds only as long as that vector is not
// changed.
const TutorialDefinition* TutorialSettings::GetTutorialDefinition(TutorialType targetType) const {
    for (const TutorialDefinition& definition : tutorials) {
        if (definition.TypeOfTutorial() == targetType) return &definition;
    }
    return nullptr;
}
