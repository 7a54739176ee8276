/*
 * Puts a percent mod of the effect's strength on the target's attack charge value and takes it off
 * again by the effect's id, so Revert has to be called on the same copy that was applied.
 */
#include "simulation/modes/NodeAttackModeEffect.h"

#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

NodeAttackModeEffect::NodeAttackModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeAttackModeEffect::Copy() const {
    auto copy = std::make_unique<NodeAttackModeEffect>();
    CopyBaseInto(*copy);
    return copy;
}

void NodeAttackModeEffect::Apply(MapNode& target) {
    target.Values().ValuesModifiers().AttackChargeValueModifier().AddModsModifier(
        ModifiersUtils::GetFloatPercentModifier(PercentFactor(), Id()));
}

void NodeAttackModeEffect::Revert(MapNode& target) {
    target.Values().ValuesModifiers().AttackChargeValueModifier().RemoveModsModifier(Id());
}
