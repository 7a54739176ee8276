#include "simulation/ParentValues.h"

#include <string>
#include <type_traits>

#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

void ParentValues::ApplyModifiers(MapNode& target, int parentId) const {
    NodeValues::Modifiers& modifiers = target.Values().ValuesModifiers();
    modifiers.ChargeLimitModifier().AddPerksModifier(
        ModifiersUtils::GetIntNormalModifier(chargeCapacityPerksValue.NormalValue(), parentId));
    modifiers.ChargeLimitModifier().AddPerksModifier(
        ModifiersUtils::GetIntPercentModifier(chargeCapacityPerksValue.PercentValue(), parentId));
    modifiers.ShieldsLimitModifier().AddPerksModifier(
        ModifiersUtils::GetIntNormalModifier(shieldsCapacityPerksValue.NormalValue(), parentId));
    modifiers.ShieldsLimitModifier().AddPerksModifier(
        ModifiersUtils::GetIntPercentModifier(shieldsCapacityPerksValue.PercentValue(), parentId));
    modifiers.ChargeRegenerationMsModifier().AddPerksModifier(
        ModifiersUtils::GetFloatNormalModifier(chargeRegenMsPerksValue.NormalValue(), parentId));
    modifiers.ChargeRegenerationMsModifier().AddPerksModifier(
        ModifiersUtils::GetFloatPercentModifier(chargeRegenMsPerksValue.PercentValue(), parentId));
    modifiers.ShieldsRegenerationMsModifier().AddPerksModifier(
        ModifiersUtils::GetFloatNormalModifier(shieldsRegenMsPerksValue.NormalValue(), parentId));
    modifiers.ShieldsRegenerationMsModifier().AddPerksModifier(
        ModifiersUtils::GetFloatPercentModifier(shieldsRegenMsPerksValue.PercentValue(), parentId));
    modifiers.AttackChargeValueModifier().AddPerksModifier(
        ModifiersUtils::GetFloatNormalModifier(attackMultiplierPerksValue.NormalValue(), parentId));
    modifiers.AttackChargeValueModifier().AddPerksModifier(
        ModifiersUtils::GetFloatPercentModifier(attackMultiplierPerksValue.PercentValue(), parentId));
}

void ParentValues::RemoveModifiers(MapNode& target, int parentId) const {
    NodeValues::Modifiers& modifiers = target.Values().ValuesModifiers();
    modifiers.ChargeLimitModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ShieldsLimitModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ChargeRegenerationMsModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ShieldsRegenerationMsModifier().RemoveAllPerksModifiers(parentId);
    modifiers.AttackChargeValueModifier().RemoveAllPerksModifiers(parentId);
}

namespace {

template <class Split>
nlohmann::json SplitToJson(const Split& value) {
    return nlohmann::json{{"normalValue", value.NormalValue()}, {"percentValue", value.PercentValue()}};
}

template <class Split, class Number>
bool SplitFromJson(const nlohmann::json& json, const char* field, Split& out) {
    if (!json.contains(field)) return false;
    const nlohmann::json& value = json[field];
    if (!value.is_object() || !value.contains("normalValue") || !value.contains("percentValue")) return false;
    const nlohmann::json& normal = value["normalValue"];
    const nlohmann::json& percent = value["percentValue"];
    if constexpr (std::is_integral_v<Number>) {
        if (!normal.is_number_integer() || !percent.is_number_integer()) return false;
    } else {
        if (!normal.is_number() || !percent.is_number()) return false;
    }
    out.SetNormalValue(normal.get<Number>());
    out.SetPercentValue(percent.get<Number>());
    return true;
}

}  // namespace

nlohmann::json ParentValues::ToJson() const {
    nlohmann::json modes = nlohmann::json::array();
    for (NodeModeType mode : availableModes) modes.push_back(static_cast<int>(mode));
    return nlohmann::json{{"chargeCapacityPerksValue", SplitToJson(chargeCapacityPerksValue)},
                          {"chargeRegenMsPerksValue", SplitToJson(chargeRegenMsPerksValue)},
                          {"shieldsCapacityPerksValue", SplitToJson(shieldsCapacityPerksValue)},
                          {"shieldsRegenMsPerksValue", SplitToJson(shieldsRegenMsPerksValue)},
                          {"connectionSpeedPerksValue", SplitToJson(connectionSpeedPerksValue)},
                          {"attackMultiplierPerksValue", SplitToJson(attackMultiplierPerksValue)},
                          {"availableModes", modes}};
}

std::optional<ParentValues> ParentValues::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    ParentValues values;
    if (!SplitFromJson<SplittedIntValue, int>(json, "chargeCapacityPerksValue", values.chargeCapacityPerksValue) ||
        !SplitFromJson<SplittedFloatValue, float>(json, "chargeRegenMsPerksValue", values.chargeRegenMsPerksValue) ||
        !SplitFromJson<SplittedIntValue, int>(json, "shieldsCapacityPerksValue", values.shieldsCapacityPerksValue) ||
        !SplitFromJson<SplittedFloatValue, float>(json, "shieldsRegenMsPerksValue", values.shieldsRegenMsPerksValue) ||
        !SplitFromJson<SplittedFloatValue, float>(json, "connectionSpeedPerksValue",
                                                  values.connectionSpeedPerksValue) ||
        !SplitFromJson<SplittedFloatValue, float>(json, "attackMultiplierPerksValue",
                                                  values.attackMultiplierPerksValue)) {
        return std::nullopt;
    }
    if (!json.contains("availableModes") || !json["availableModes"].is_array()) return std::nullopt;
    for (const nlohmann::json& mode : json["availableModes"]) {
        if (!mode.is_number_integer()) return std::nullopt;
        values.availableModes.push_back(static_cast<NodeModeType>(mode.get<int>()));
    }
    return values;
}
