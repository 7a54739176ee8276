/*
 * Turns the settings asset into a catalogue and serves it to the rest of the program. Instance
 * picks the override if one is set, else the shipped catalogue, which Read builds on first use.
 * Both live in function statics, and the override never alters the kept shipped copy. Lookups scan
 * the list in file order and answer a miss with a default entry or -1, not with an error.
 */
#include "scenarios/ScenariosContentSettings.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace {

// Here settings is none until the first read, and reloadAsset asks that read to fetch the asset
// anew.
struct KeptSettings {
    std::optional<ScenariosContentSettings> settings;
    bool reloadAsset = false;
};

// A function static is built on first use, so it is ready even if another file's static
// initialiser asks for the settings.
KeptSettings& Kept() {
    static KeptSettings kept;
    return kept;
}

}  // namespace

const ScenariosContentSettings& ScenariosContentSettings::Instance() {
    // The slot is looked at on each call, so setting or removing an override takes effect at once
    // for callers that do not hold an old reference.
    const std::optional<ScenariosContentSettings>& standIn = OverrideSlot();
    return standIn ? *standIn : ShippedInstance();
}

void ScenariosContentSettings::SetOverride(std::optional<ScenariosContentSettings> catalogue) {
    OverrideSlot() = std::move(catalogue);
}

bool ScenariosContentSettings::HasOverride() { return OverrideSlot().has_value(); }

void ScenariosContentSettings::ResetInstance() {
    KeptSettings& kept = Kept();
    kept.settings.reset();
    // The reload itself waits for the next ShippedInstance call; dropping the parsed copy alone
    // would not ask the asset store for a reload.
    kept.reloadAsset = true;
}

const ScenariosContentSettings& ScenariosContentSettings::ShippedInstance() {
    KeptSettings& kept = Kept();
    if (!kept.settings) {
        engine::SettingsAssets& assets = engine::SettingsAssets::Default();
        if (kept.reloadAsset) assets.Reload(kAssetName);
        kept.reloadAsset = false;
        std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName);
        // Without a reader the default object is kept: no scenarios, and "Scenarios" as root
        // folder. It counts as read, so the asset is not tried again until ResetInstance.
        kept.settings = reader ? Read(*reader) : ScenariosContentSettings{};
    }
    return *kept.settings;
}

std::optional<ScenariosContentSettings>& ScenariosContentSettings::OverrideSlot() {
    static std::optional<ScenariosContentSettings> slot;
    return slot;
}

ScenariosContentSettings ScenariosContentSettings::Read(engine::SettingsReader& reader) {
    ScenariosContentSettings settings;
    settings.scenariosEditorRootFolderName = reader.Get<std::string>("scenariosEditorRootFolderName", "");
    settings.scenariosOfficialRootFolderName =
        reader.Get<std::string>("scenariosOfficialRootFolderName", std::string(kDefaultOfficialRootFolderName));
    // The root is emptied before each extraction: it must never be the data folder itself.
    const std::string& root = settings.scenariosOfficialRootFolderName;
    // Only a single folder name passes: "Official" is kept, while "data/official" or ".." is
    // replaced by "Scenarios".
    if (root.empty() || root == "." || root == ".." || root.find_first_of("/\\") != std::string::npos) {
        engine::SettingsReader::Warn(reader.Source(),
                                     fmt::format("field \"scenariosOfficialRootFolderName\" is \"{}\", not a folder "
                                                 "name; using \"{}\"",
                                                 root, kDefaultOfficialRootFolderName));
        // The name root refers to this very field, so the warning with the rejected value has to
        // be built before this assignment.
        settings.scenariosOfficialRootFolderName = std::string(kDefaultOfficialRootFolderName);
    }
    settings.scenariosPackageName = reader.Get<std::string>("scenariosPackageName", "");

    engine::SettingsReader fileInfo = reader.Object("scenarioFileInfoSettings");
    settings.scenarioFileInfoSettings = FileInfoSettings(fileInfo.Get<std::string>("infoFileName", ""),
                                                         fileInfo.Get<std::string>("infoFileExtension", ""));
    fileInfo.ReportUnknownFields();

    // A null pointer means there is no such field, which leaves the catalogue empty without a
    // warning; a field of another kind is reported.
    const nlohmann::json* collection = reader.Raw("scenariosCollection");
    if (collection != nullptr && !collection->is_array()) {
        engine::SettingsReader::Warn(reader.Source(), "field \"scenariosCollection\" should be a list of scenarios");
    } else if (collection != nullptr) {
        settings.scenariosCollection.reserve(collection->size());
        for (std::size_t i = 0; i < collection->size(); ++i) {
            // The label carries the position in the file, counted from 0, so the third entry is
            // reported as "scenariosCollection[2]".
            const std::string where = fmt::format("scenariosCollection[{}]", i);
            const nlohmann::json& entryJson = (*collection)[i];
            if (!entryJson.is_object()) {
                engine::SettingsReader::Warn(reader.Source(), fmt::format("field \"{}\" should be an object", where));
                continue;
            }
            engine::SettingsReader entry(entryJson, reader.Source() + " " + where);
            // An absent id becomes -1, which the check below refuses; -1 therefore cannot be used
            // as a real id.
            ScenarioInfo info(entry.Get<std::string>("scenarioDirectoryName", ""),
                              entry.Get<std::string>("scenarioNameKey", ""), entry.Get<int>("scenarioId", -1));
            info.SetOrderNo(entry.Get<int>("orderNo", 0));
            entry.ReportUnknownFields();
            if (info.ScenarioDirectoryName().empty() || info.ScenarioId() == -1) {
                engine::SettingsReader::Warn(
                    reader.Source(), fmt::format("field \"{}\" needs a scenarioDirectoryName and a scenarioId", where));
                continue;
            }
            // Skipped entries leave no gap: if the second of three is bad, the third becomes
            // number 2 for GetScenarioIdByNo. Duplicate folders or ids are not refused, and
            // lookups then find the first.
            settings.scenariosCollection.push_back(std::move(info));
        }
    }
    reader.ReportUnknownFields();
    return settings;
}

ScenarioInfo ScenariosContentSettings::GetScenarioInfoByDirectory(std::string_view scenarioDirectoryName) const {
    for (const ScenarioInfo& info : scenariosCollection) {
        if (info.ScenarioDirectoryName() == scenarioDirectoryName) return info;
    }
    // Read refuses empty folder names, so for a catalogue it built, an empty name in the result
    // means a miss.
    return ScenarioInfo::GetDefault();
}

ScenarioInfo ScenariosContentSettings::GetScenarioInfoById(int id) const {
    for (const ScenarioInfo& info : scenariosCollection) {
        if (info.IDEqual(id)) return info;
    }
    // The default entry has a random id, so callers compare the returned id with the one they
    // asked for to detect a miss.
    return ScenarioInfo::GetDefault();
}

// The number is a position in the list, not an entry's orderNo. With three entries, 1 gives index
// 0 and 3 gives index 2, while 0 and 4 fall outside and give -1.
int ScenariosContentSettings::GetScenarioIdByNo(int no) const {
    const long index = static_cast<long>(no) - 1;
    if (index < 0 || index >= static_cast<long>(scenariosCollection.size())) return -1;
    return scenariosCollection[static_cast<std::size_t>(index)].ScenarioId();
}
