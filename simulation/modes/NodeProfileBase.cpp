/*
 * Builds a node mode from content or from given values. Read settles the mode type first, since a
 * profile without one is dropped, then takes the plain fields, the cost and value groups and the
 * effect template, with leftover fields of each group reported through that group's own reader.
 */
#include "simulation/modes/NodeProfileBase.h"

#include <fmt/format.h>

#include "engine/files/SettingsReader.h"

NodeProfileBase::NodeProfileBase() : modeEffect(std::make_unique<NodeModeEffectBase>()) {}

// A null effect is replaced by the do-nothing base, because ModeEffect and GetModeEffect
// dereference the pointer without a check.
NodeProfileBase::NodeProfileBase(NodeModeType modeType, NodeModeValues values,
                                 std::unique_ptr<NodeModeEffectBase> effect, int chargeCost)
    : modeType(modeType),
      profileCost{chargeCost},
      values(values),
      modeEffect(effect ? std::move(effect) : std::make_unique<NodeModeEffectBase>()) {}

std::unique_ptr<NodeProfileBase> NodeProfileBase::Read(engine::SettingsReader& reader) {
    const std::string typeName = reader.Get<std::string>("modeType", "");
    std::optional<NodeModeType> type = NodeModeTypeFromString(typeName);
    if (!type) {
        engine::SettingsReader::Warn(
            reader.Source(), fmt::format("field \"modeType\" is \"{}\", not a node mode; profile skipped", typeName));
        return nullptr;
    }
    auto profile = std::make_unique<NodeProfileBase>();
    profile->modeType = *type;
    profile->modeNameKey = reader.Get<std::string>("modeNameKey", "");
    profile->icon = reader.Get<std::string>("icon", "");
    profile->visualizationPrefab = reader.Get<std::string>("visualizationPrefab", "");
    engine::SettingsReader cost = reader.Object("profileCost");
    profile->profileCost.chargeCost = cost.Get("chargeCost", 0, 0, 1000000);
    cost.ReportUnknownFields();
    engine::SettingsReader values = reader.Object("values");
    profile->values = NodeModeValues(
        values.Get("shieldsLimit", 0, -1000000, 1000000), values.Get("shieldsRegenerationDelayMs", 0.0f, -1e7f, 1e7f),
        values.Get("chargeGrowthDelayMs", 0.0f, -1e7f, 1e7f), values.Get("chargeLimit", 0, -1000000, 1000000));
    values.ReportUnknownFields();
    // Without this field the do-nothing effect from the constructor stays.
    // NodeModeEffectBase::Read reports the effect's unknown fields itself, so no report follows
    // here as it does for cost and values.
    if (reader.Has("modeEffect")) {
        engine::SettingsReader effect = reader.Object("modeEffect");
        profile->modeEffect = NodeModeEffectBase::Read(effect);
    }
    reader.ReportUnknownFields();
    return profile;
}
