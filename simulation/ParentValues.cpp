/*
 * Puts a parent's perks on a node, takes them off again, and saves and loads them. Each perk has a
 * normal and a percent part, and each part becomes its own modifier, tagged with the parent's id
 * so that removal can find it. The connection speed perk is saved with the others but is not put
 * on nodes here. On loading, each part is first checked as a number, and once everything has been
 * read the speed perk is also held to the packet speed limits.
 */
#include "simulation/ParentValues.h"

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "simulation/ConnectionValues.h"
#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

// Adds ten modifiers, two for each of the node's five tunable values. RemoveModifiers must be
// given the same parentId to take them off, so a node changing hands needs the old owner's id
// there and the new owner's here.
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

// Must cover every value that ApplyModifiers touches. One left out here would keep the former
// owner's perk on the node after it is lost.
void ParentValues::RemoveModifiers(MapNode& target, int parentId) const {
    NodeValues::Modifiers& modifiers = target.Values().ValuesModifiers();
    modifiers.ChargeLimitModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ShieldsLimitModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ChargeRegenerationMsModifier().RemoveAllPerksModifiers(parentId);
    modifiers.ShieldsRegenerationMsModifier().RemoveAllPerksModifiers(parentId);
    modifiers.AttackChargeValueModifier().RemoveAllPerksModifiers(parentId);
}

namespace {

// One perk value: any value a perk can add, finite, in both its parts.
template <class Archive, class Split>
bool ParentPerkFields(Archive& a, std::string_view field, Split& split) {
    using Normal = std::remove_cvref_t<decltype(split.NormalValue())>;
    using Percent = std::remove_cvref_t<decltype(split.PercentValue())>;
    // The archive works on local copies because the perk is changed only through its setters. When
    // writing, they carry the current values out; when reading, they hold the new ones until both
    // parts are known to be good.
    Normal normal = split.NormalValue();
    Percent percent = split.PercentValue();
    const bool read = a.Object(field, [&](auto& perk) {
        // The lower bound is lowest(), not min(): for floating-point types min() is the smallest
        // positive normal number, which would refuse zero and negative perks.
        return perk.Field("normalValue", normal, std::numeric_limits<Normal>::lowest(),
                          std::numeric_limits<Normal>::max()) &&
               perk.Field("percentValue", percent, std::numeric_limits<Percent>::lowest(),
                          std::numeric_limits<Percent>::max());
    });
    if constexpr (Archive::kReading) {
        // A perk with one bad part keeps both its old parts, so a new normal value is never paired
        // with an old percentage.
        if (!read) return false;
        split.SetNormalValue(normal);
        split.SetPercentValue(percent);
    }
    return read;
}

// A speed perk read from a file is held to what a packet's speed can be (ConnectionValues):
// down to the slowest speed and up to the fastest, from the base, as an amount in map units per
// second and as a percentage of the base alike.
template <class Split>
void BoundSpeedPerk(Split& perk) {
    constexpr float base = Constants::CONNECTION_SPEED_BASE;
    auto bound = [](const char* part, float value, float lowest, float highest) {
        // The limits themselves are allowed and pass without a warning. A NaN would fail both this
        // test and the next and come out as the highest value, so number checks belong before this
        // step.
        if (value >= lowest && value <= highest) return value;
        const float bounded = value < lowest ? lowest : highest;
        engine::Debug::LogWarning(
            fmt::format("[LOAD] connectionSpeedPerksValue {0} {1} is outside {2} to {3}; using {4}", part, value,
                        lowest, highest, bounded));
        return bounded;
    };
    // As an illustration, with a base of 2, a slowest speed of 1 and a fastest of 5, the amount
    // may run from 1 - 2 = -1 to 5 - 2 = 3. The percentage may run from (1 / 2 - 1) x 100 = -50 to
    // (5 / 2 - 1) x 100 = 150. Each part is bounded by itself, not the two combined.
    perk.SetNormalValue(bound("normalValue", perk.NormalValue(), ConnectionValues::MIN_SPEED - base,
                              ConnectionValues::MAX_SPEED - base));
    perk.SetPercentValue(bound("percentValue", perk.PercentValue(),
                               (ConnectionValues::MIN_SPEED / base - 1.0f) * 100.0f,
                               (ConnectionValues::MAX_SPEED / base - 1.0f) * 100.0f));
}

}  // namespace

template <class Archive>
bool ParentValues::Fields(Archive& a) {
    // The chain stops at the first field that fails, so the later ones are then neither read nor
    // written.
    const bool read = ParentPerkFields(a, "chargeCapacityPerksValue", chargeCapacityPerksValue) &&
                      ParentPerkFields(a, "chargeRegenMsPerksValue", chargeRegenMsPerksValue) &&
                      ParentPerkFields(a, "shieldsCapacityPerksValue", shieldsCapacityPerksValue) &&
                      ParentPerkFields(a, "shieldsRegenMsPerksValue", shieldsRegenMsPerksValue) &&
                      ParentPerkFields(a, "connectionSpeedPerksValue", connectionSpeedPerksValue) &&
                      ParentPerkFields(a, "attackMultiplierPerksValue", attackMultiplierPerksValue) &&
                      a.Field("availableModes", availableModes);
    if constexpr (Archive::kReading) {
        // Runs only after the whole record has been read, so a record that fails elsewhere logs no
        // speed warning. A speed perk out of range is corrected and does not fail the load.
        // Writing skips this step and saves the perk as it stands.
        if (read) BoundSpeedPerk(connectionSpeedPerksValue);
    }
    return read;
}

CORVANE_MEMENTO_FIELDS(ParentValues);
