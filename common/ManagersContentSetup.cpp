/*
 * Loads one settings asset on first request, keeps the parsed result for later callers, and
 * answers lookups over its two lists. Instance() opens the asset and passes the reader to Read(),
 * which walks both lists through ReadList and converts labels through ReadLabel. Bad entries lead
 * to a warning and a default or a skip, so one bad entry does not lose the rest. Lookups scan from
 * the front and the first match wins, so file order decides between duplicates.
 */
#include "common/ManagersContentSetup.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/SceneLabelText.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"

namespace {

// An empty setup with loaded set to true records that the asset could not be read, which differs
// from not having tried yet.
struct KeptSetup {
    std::optional<ManagersContentSetup> setup;
    bool loaded = false;
    bool reloadAsset = false;
};

// The function-local static is built on the first call, so it does not depend on the
// initialization order of other globals.
KeptSetup& Kept() {
    static KeptSetup kept;
    return kept;
}

// A label field of one entry: a warning naming the entry and the default when it is bad.
SceneLabel ReadLabel(engine::SettingsReader& entry, std::string_view field, SceneLabel defaultValue) {
    // A null pointer gives the default silently; only a value that is there but cannot be
    // converted is warned about.
    const nlohmann::json* raw = entry.Raw(field);
    if (raw == nullptr) return defaultValue;
    std::string why;
    std::optional<SceneLabel> label = SceneLabelFromJson(*raw, &why);
    if (!label) {
        engine::SettingsReader::Warn(
            entry.Source(), fmt::format("field \"{}\": {}; using {}", field, why, SceneLabelToString(defaultValue)));
        return defaultValue;
    }
    return *label;
}

// Calls read(entryReader) for each object of a list field; other elements are reported and skipped.
template <class F>
void ReadList(engine::SettingsReader& reader, std::string_view field, F&& read) {
    const nlohmann::json* list = reader.Raw(field);
    if (list == nullptr) return;
    if (!list->is_array()) {
        engine::SettingsReader::Warn(reader.Source(),
                                     fmt::format("field \"{}\" should be a list, found {}", field, list->type_name()));
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        // Element 2 of managersCollection gets the source text of its reader followed by "
        // managersCollection[2]", so warnings point at the exact entry.
        std::string source = fmt::format("{} {}[{}]", reader.Source(), field, i);
        if (!element.is_object()) {
            engine::SettingsReader::Warn(source, fmt::format("should be an object, found {}", element.type_name()));
            continue;
        }
        engine::SettingsReader entry(element, std::move(source));
        read(entry);
        // Must follow the callback: by then the fields it handles have been asked for or marked.
        entry.ReportUnknownFields();
    }
}

}  // namespace

const ManagersContentSetup* ManagersContentSetup::Instance() {
    KeptSetup& kept = Kept();
    if (!kept.loaded) {
        engine::SettingsAssets& assets = engine::SettingsAssets::Default();
        if (kept.reloadAsset) assets.Reload(kAssetName);
        kept.reloadAsset = false;
        // Set before the read, so an asset that gives no reader is not tried again on each call.
        kept.loaded = true;
        if (std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName)) {
            kept.setup = Read(*reader);
        }
    }
    // The pointer refers to the kept object and must not be used after ResetInstance().
    return kept.setup ? &*kept.setup : nullptr;
}

void ManagersContentSetup::ResetInstance() {
    KeptSetup& kept = Kept();
    kept.setup.reset();
    kept.loaded = false;
    kept.reloadAsset = true;
}

ManagersContentSetup ManagersContentSetup::Read(engine::SettingsReader& reader) {
    ManagersContentSetup setup;
    ReadList(reader, "managersCollection", [&](engine::SettingsReader& entry) {
        ManagerElement element(entry.Get<std::string>("managerType", ""));
        if (element.managerType.empty()) {
            engine::SettingsReader::Warn(entry.Source(), "has no \"managerType\"; skipped");
            // The entry is dropped without reading these fields; marking them stops ReadList from
            // also reporting them as unknown.
            entry.MarkKnown("sceneExist");
            entry.MarkKnown("localizedKey");
            entry.MarkKnown("saveFileName");
            return;
        }
        element.sceneExist = ReadLabel(entry, "sceneExist", SceneLabel::NO_SET);
        element.localizedKey = entry.Get<std::string>("localizedKey", "");
        element.saveFileName = entry.Get<std::string>("saveFileName", "");
        setup.managersCollection.push_back(std::move(element));
    });
    // No scene entry is skipped for a missing field: an empty object is stored as index 0 with
    // NO_SET.
    ReadList(reader, "scenesInfoCollection", [&](engine::SettingsReader& entry) {
        SceneInfo info;
        info.sceneIndex = entry.Get<int>("sceneIndex", 0);
        info.label = ReadLabel(entry, "label", SceneLabel::NO_SET);
        setup.scenesInfoCollection.push_back(info);
    });
    reader.ReportUnknownFields();
    return setup;
}

// With entries 3/GAME and then 3/SCENARIO_EDITOR, index 3 returns GAME.
SceneLabel ManagersContentSetup::GetSceneLabelBySceneIndex(int buildIndex) const {
    for (const SceneInfo& info : scenesInfoCollection) {
        if (info.sceneIndex == buildIndex) return info.label;
    }
    engine::Debug::Log(CommonExtensions::SetColor(fmt::format("Cant find scene of build index: [{0}] !", buildIndex),
                                                  engine::Color::Yellow()));
    return SceneLabel::NO_SET;
}

// Asking for NO_SET matches the first entry whose label fell back to that default.
int ManagersContentSetup::GetSceneIndexByLabel(SceneLabel label) const {
    for (const SceneInfo& info : scenesInfoCollection) {
        if (info.label == label) return info.sceneIndex;
    }
    engine::Debug::LogError(fmt::format("Cant find scene of label: [{0}] !", SceneLabelToString(label)));
    return -1;
}

// NO_SET can mean an unlisted manager or a listed one without a usable label; neither is logged
// here.
SceneLabel ManagersContentSetup::GetSceneLabelByManagerType(std::string_view managerType) const {
    const ManagerElement* element = FindManager(managerType);
    return element != nullptr ? element->sceneExist : SceneLabel::NO_SET;
}

std::string ManagersContentSetup::GetLocalizedKeyByType(std::string_view managerType) const {
    const ManagerElement* element = FindManager(managerType);
    return element != nullptr ? element->localizedKey : std::string();
}

std::string ManagersContentSetup::GetSaveFileNameByType(std::string_view managerType) const {
    const ManagerElement* element = FindManager(managerType);
    return element != nullptr ? element->saveFileName : std::string();
}

// The result points into managersCollection, so changing that vector can invalidate it.
const ManagersContentSetup::ManagerElement* ManagersContentSetup::FindManager(std::string_view managerType) const {
    for (const ManagerElement& element : managersCollection) {
        if (element.managerType == managerType) return &element;
    }
    return nullptr;
}
