#include "simulation/ParentValues.h"

#include <limits>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "simulation/ConnectionValues.h"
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

using SaveLoadSystem::MementoReader;
using SaveLoadSystem::MementoWriter;

template <class Split>
nlohmann::json SplitToJson(const Split& value) {
    return nlohmann::json{{"normalValue", MementoWriter::Value(value.NormalValue())},
                          {"percentValue", MementoWriter::Value(value.PercentValue())}};
}

template <class Split>
bool SplitFromJson(MementoReader& data, const char* field, Split& out) {
    MementoReader split = data.Field(field);
    using Normal = std::remove_cvref_t<decltype(out.NormalValue())>;
    using Percent = std::remove_cvref_t<decltype(out.PercentValue())>;
    Normal normal{};
    Percent percent{};
    // Any value a perk can add, finite.
    if (!split.Read("normalValue", normal, std::numeric_limits<Normal>::lowest(), std::numeric_limits<Normal>::max()) ||
        !split.Read("percentValue", percent, std::numeric_limits<Percent>::lowest(),
                    std::numeric_limits<Percent>::max())) {
        return false;
    }
    out.SetNormalValue(normal);
    out.SetPercentValue(percent);
    return true;
}

// A speed perk read from a file is held to what a packet's speed can be (ConnectionValues):
// down to the slowest speed and up to the fastest, from the base, as an amount in map units per
// second and as a percentage of the base alike.
template <class Split>
void BoundSpeedPerk(Split& perk) {
    constexpr float base = Constants::CONNECTION_SPEED_BASE;
    auto bound = [](const char* part, float value, float lowest, float highest) {
        if (value >= lowest && value <= highest) return value;
        const float bounded = value < lowest ? lowest : highest;
        engine::Debug::LogWarning(
            fmt::format("[LOAD] connectionSpeedPerksValue {0} {1} is outside {2} to {3}; using {4}", part, value,
                        lowest, highest, bounded));
        return bounded;
    };
    perk.SetNormalValue(bound("normalValue", perk.NormalValue(), ConnectionValues::MIN_SPEED - base,
                              ConnectionValues::MAX_SPEED - base));
    perk.SetPercentValue(bound("percentValue", perk.PercentValue(),
                               (ConnectionValues::MIN_SPEED / base - 1.0f) * 100.0f,
                               (ConnectionValues::MAX_SPEED / base - 1.0f) * 100.0f));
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

bool ParentValues::FromJson(MementoReader& data) {
    std::vector<int> modes;
    if (!SplitFromJson(data, "chargeCapacityPerksValue", chargeCapacityPerksValue) ||
        !SplitFromJson(data, "chargeRegenMsPerksValue", chargeRegenMsPerksValue) ||
        !SplitFromJson(data, "shieldsCapacityPerksValue", shieldsCapacityPerksValue) ||
        !SplitFromJson(data, "shieldsRegenMsPerksValue", shieldsRegenMsPerksValue) ||
        !SplitFromJson(data, "connectionSpeedPerksValue", connectionSpeedPerksValue) ||
        !SplitFromJson(data, "attackMultiplierPerksValue", attackMultiplierPerksValue) ||
        !data.Read("availableModes", modes)) {
        return false;
    }
    BoundSpeedPerk(connectionSpeedPerksValue);
    availableModes.clear();
    for (int mode : modes) availableModes.push_back(static_cast<NodeModeType>(mode));
    return true;
}
