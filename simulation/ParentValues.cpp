/*
 * Puts a parent's perks on a node as modifiers tagged with the parent's id, takes them off again
 * by that id, and saves and loads the perk amounts with the list of available modes. Each perk is
 * split into a normal and a percent part, and both parts travel together through applying and
 * saving. The connection speed perk is saved and loaded here but not applied to the node's
 * modifiers.
 */
#include "simulation/ParentValues.h"

#include <limits>
#include <string>
#include <type_traits>

#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// Each of the five node values receives a normal and a percent modifier under the same parentId,
// which is the key RemoveModifiers needs later. Nothing here calls RefreshLimits, so a caller that
// changes the capacity perks has to see to it that stored charge and shields are brought within
// the new limits.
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

// Removal goes by source id and not by amount, so it works even if the perk values have changed
// since they were applied. Pass the id that was given to ApplyModifiers; when a node changes
// hands, that is the former owner's.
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

// A template, so that the integer and the float splits share one record shape; SplitFromJson must
// use the same two field names.
template <class Split>
nlohmann::json SplitToJson(const Split& value) {
    return nlohmann::json{{"normalValue", MementoWriter::Value(value.NormalValue())},
                          {"percentValue", MementoWriter::Value(value.PercentValue())}};
}

// Each part is read in the type its getter returns, with the bounds of that type. Both parts go
// into locals first, so out changes only when the two reads have succeeded and never holds one new
// half and one old.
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

}  // namespace

nlohmann::json ParentValues::ToJson() const {
    nlohmann::json modes = nlohmann::json::array();
    // Modes are saved as their enum numbers, so renumbering NodeModeType would change the meaning
    // of existing records.
    for (NodeModeType mode : availableModes) modes.push_back(static_cast<int>(mode));
    return nlohmann::json{{"chargeCapacityPerksValue", SplitToJson(chargeCapacityPerksValue)},
                          {"chargeRegenMsPerksValue", SplitToJson(chargeRegenMsPerksValue)},
                          {"shieldsCapacityPerksValue", SplitToJson(shieldsCapacityPerksValue)},
                          {"shieldsRegenMsPerksValue", SplitToJson(shieldsRegenMsPerksValue)},
                          {"connectionSpeedPerksValue", SplitToJson(connectionSpeedPerksValue)},
                          {"attackMultiplierPerksValue", SplitToJson(attackMultiplierPerksValue)},
                          {"availableModes", modes}};
}

// The chain runs in order and stops at the first failure. Perks read before that point are already
// replaced, so after false the object can be partly loaded and should not be taken as a whole
// record.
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
    // Cleared only once all fields have been read: a failed load keeps the previous modes, and a
    // successful one replaces them instead of appending. The record's order and any duplicates are
    // kept.
    availableModes.clear();
    for (int mode : modes) availableModes.push_back(static_cast<NodeModeType>(mode));
    return true;
}
