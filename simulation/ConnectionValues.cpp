/*
 * Keeps packet speeds by owner: registering sets an entry to the base speed and then puts the
 * owner's perks on it, and reading clamps the result. RegisterParent has to add the entry first,
 * since ApplyParentPerks does nothing without one.
 */
#include "simulation/ConnectionValues.h"

#include "common/Constants.h"
#include "simulation/NodeParent.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiableFloatValue;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;

void ConnectionValues::RegisterParent(NodeParent& parent) {
    speed.AddTarget(parent.ID(), Constants::CONNECTION_SPEED_BASE);
    ApplyParentPerks(parent);
}

void ConnectionValues::RegisterParents(NodeParent* first, NodeParent* second) {
    if (first != nullptr) RegisterParent(*first);
    if (second != nullptr) RegisterParent(*second);
}

void ConnectionValues::UnregisterParent(int parentId) { speed.RemoveTarget(parentId); }

void ConnectionValues::ApplyParentPerks(NodeParent& parent) {
    ModifiableFloatValue* entry = speed.GetValueForTarget(parent.ID());
    if (entry == nullptr) return;
    const auto& perks = parent.ModifiersValues().ConnectionSpeedPerksValue();
    // Cleared before adding, so a second call, as when one parent owns both ends, replaces the
    // perks instead of doubling them.
    entry->RemoveAllPerksModifiers(parent.ID());
    entry->AddPerksModifier(ModifiersUtils::GetFloatNormalModifier(perks.NormalValue(), parent.ID()));
    entry->AddPerksModifier(ModifiersUtils::GetFloatPercentModifier(perks.PercentValue(), parent.ID()));
}

float ConnectionValues::GetSpeed(int parentId) const {
    const ModifiableFloatValue* entry = speed.GetValueForTarget(parentId);
    const float value = entry != nullptr ? entry->FinalValue() : Constants::CONNECTION_SPEED_BASE;
    // Written so that NaN ends at the slowest speed too.
    if (!(value >= MIN_SPEED)) return MIN_SPEED;
    // With the limits 0.5 and 50, a final value of 80 gives 50 and one of 0.2 gives 0.5.
    return value > MAX_SPEED ? MAX_SPEED : value;
}
