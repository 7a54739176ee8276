/*
 * Puts a percent mod on the charge regeneration time of each enemy neighbour and takes it off
 * again. Apply and Revert walk the same connections with the same owner test, and the effect's id
 * marks the mods, so Revert has to run on the copy that was applied and while the owners are still
 * those Apply saw.
 */
#include "simulation/modes/NodeParasiteModeEffect.h"

#include "common/Constants.h"
#include "engine/files/SettingsReader.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiersUtils;

namespace {

// The neighbours the effect touches: owned by neither the target's owner nor the neutral parent.
bool IsEnemyNeighbour(const MapNode& target, const MapNode* other) {
    // The null check comes first because the rest dereferences the pointer; a connection without
    // another end counts as no enemy.
    return other != nullptr && other->ParentId() != target.ParentId() &&
           other->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID;
}

}  // namespace

NodeParasiteModeEffect::NodeParasiteModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeParasiteModeEffect::Copy() const {
    auto copy = std::make_unique<NodeParasiteModeEffect>();
    CopyBaseInto(*copy);
    // CopyBaseInto does not know this field; without this line the copies nodes run with would
    // have strength 0.
    copy->productivityModifierPercent = productivityModifierPercent;
    return copy;
}

void NodeParasiteModeEffect::Apply(MapNode& target) {
    const auto modifier = ModifiersUtils::GetFloatPercentModifier(productivityModifierPercent, Id());
    for (MapConnection* connection : target.ConnectionsReference()) {
        if (connection == nullptr) continue;
        MapNode* other = target.OtherEnd(*connection);
        if (IsEnemyNeighbour(target, other)) {
            other->Values().ValuesModifiers().ChargeRegenerationMsModifier().AddModsModifier(modifier);
        }
    }
}

void NodeParasiteModeEffect::Revert(MapNode& target) {
    for (MapConnection* connection : target.ConnectionsReference()) {
        if (connection == nullptr) continue;
        MapNode* other = target.OtherEnd(*connection);
        if (IsEnemyNeighbour(target, other)) {
            other->Values().ValuesModifiers().ChargeRegenerationMsModifier().RemoveModsModifier(Id());
        }
    }
}

void NodeParasiteModeEffect::ReadOwnFields(engine::SettingsReader& reader) {
    productivityModifierPercent = reader.Get("productivityModifierPercent", 0.0f, -1000.0f, 1000.0f);
}
