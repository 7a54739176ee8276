/*
 * Loads the mode profiles and packet distances from a settings reader and answers lookups by mode.
 * Read replaces bad values with defaults, skips bad profiles and warns, so loading always yields a
 * usable object. Profiles are owned in a list, and BuildIndex maps each mode to its first position
 * there; it has to run again whenever the list changes, because lookups go through that index.
 */
#include "simulation/NodeContentSettings.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

// The packet distances keep their defaults here; only Read takes them from the settings.
NodeContentSettings::NodeContentSettings(NodeModeType defaultType,
                                         std::vector<std::unique_ptr<NodeProfileBase>> profiles)
    : defaultType(defaultType), nodeModeProfiles(std::move(profiles)) {
    BuildIndex();
}

const NodeContentSettings& NodeContentSettings::Instance() {
    // A function-local static is initialised once, on first use, even when several threads call at
    // the same time. Later changes to the asset are not picked up.
    static const NodeContentSettings instance = [] {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        return reader ? Read(*reader) : NodeContentSettings{};
    }();
    return instance;
}

NodeContentSettings NodeContentSettings::Read(engine::SettingsReader& reader) {
    NodeContentSettings settings;
    const std::string defaultName = reader.Get<std::string>("defaultType", "NORMAL");
    if (std::optional<NodeModeType> type = NodeModeTypeFromString(defaultName)) {
        settings.defaultType = *type;
    } else {
        engine::SettingsReader::Warn(
            reader.Source(),
            fmt::format("field \"defaultType\" is \"{}\", not a node mode; using NORMAL", defaultName));
    }
    auto distance = [&reader](const char* field, float fallback) {
        const float value = reader.Get<float>(field, fallback);
        // NaN fails the first comparison and infinity the second, so both fall back like a
        // negative number. Zero is accepted.
        if (value >= 0.0f && std::isfinite(value)) return value;
        engine::SettingsReader::Warn(
            reader.Source(), fmt::format("field \"{}\" is {}, not a distance; using {}", field, value, fallback));
        return fallback;
    };
    settings.chargeCollisions.arrivalDistance =
        distance("chargeArrivalDistance", ChargeCollisionRules::DEFAULT_ARRIVAL_DISTANCE);
    settings.chargeCollisions.meetingDistance =
        distance("chargeMeetingDistance", ChargeCollisionRules::DEFAULT_MEETING_DISTANCE);
    const nlohmann::json* profiles = reader.Raw("nodeModeProfiles");
    if (profiles == nullptr || !profiles->is_array()) {
        engine::SettingsReader::Warn(reader.Source(), "field \"nodeModeProfiles\" should be a list of profiles");
    } else {
        // One bad entry does not stop the rest. Each is named by its place in the file, so the
        // third is reported as nodeModeProfiles[2].
        for (std::size_t i = 0; i < profiles->size(); ++i) {
            const std::string source = fmt::format("{} nodeModeProfiles[{}]", reader.Source(), i);
            if (!(*profiles)[i].is_object()) {
                engine::SettingsReader::Warn(source, "a profile should be an object; skipped");
                continue;
            }
            engine::SettingsReader entry((*profiles)[i], source);
            // A profile that could not be read is left out, so list positions may differ from the
            // file: if entry 1 fails, entry 2 is stored at position 1.
            if (std::unique_ptr<NodeProfileBase> profile = NodeProfileBase::Read(entry)) {
                settings.nodeModeProfiles.push_back(std::move(profile));
            }
        }
    }
    reader.ReportUnknownFields();
    // Must come before the check below, which looks profiles up through the index.
    settings.BuildIndex();
    for (NodeModeType mode : kAllNodeModeTypes) {
        if (settings.GetNodeProfileByModeType(mode) == nullptr) {
            engine::SettingsReader::Warn(
                reader.Source(), fmt::format("no profile for the mode {}; that mode is not available", ToString(mode)));
        }
    }
    return settings;
}

const NodeProfileBase* NodeContentSettings::GetNodeProfileByModeType(NodeModeType modeType) const {
    // A negative mode would become a huge unsigned number, so the single upper check covers both
    // ends. This matters because a saved mode number is cast without a range check.
    const auto index = static_cast<std::size_t>(modeType);
    if (index >= firstProfileOfMode.size()) return nullptr;
    const int position = firstProfileOfMode[index];
    return position >= 0 ? nodeModeProfiles[static_cast<std::size_t>(position)].get() : nullptr;
}

std::vector<std::string> NodeContentSettings::GetAllProfilesType() const {
    std::vector<std::string> names;
    names.reserve(nodeModeProfiles.size());
    for (const auto& profile : nodeModeProfiles) names.emplace_back(ToString(profile->ModeType()));
    return names;
}

// Gives the position in the profile list, the same order as GetAllProfilesType, and not the number
// of the mode. It is -1 when the mode has no profile.
int NodeContentSettings::GetNodeModeIndex(NodeModeType modeType) const {
    const std::vector<std::string> names = GetAllProfilesType();
    const std::string_view wanted = ToString(modeType);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

void NodeContentSettings::BuildIndex() {
    // The -1 is needed because 0 is a real position: an array left at zero would send each missing
    // mode to the first profile.
    firstProfileOfMode.fill(-1);
    for (std::size_t i = 0; i < nodeModeProfiles.size(); ++i) {
        const auto mode = static_cast<std::size_t>(nodeModeProfiles[i]->ModeType());
        // The first profile of a mode wins. With NORMAL at positions 0 and 2, the index keeps 0
        // and the later one is never returned by a lookup.
        if (mode < firstProfileOfMode.size() && firstProfileOfMode[mode] < 0) {
            firstProfileOfMode[mode] = static_cast<int>(i);
        }
    }
}
