/*
 * Slows enemy packets by a mod kept on the connection, in the speed entry of the other end's
 * owner. Revert finds the entry by that owner too, so it must run before the neighbour changes
 * hands.
 */
#include "simulation/modes/NodeSlowModeEffect.h"

#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiableFloatValue;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;

NodeSlowModeEffect::NodeSlowModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeSlowModeEffect::Copy() const {
    auto copy = std::make_unique<NodeSlowModeEffect>();
    CopyBaseInto(*copy);
    return copy;
}

void NodeSlowModeEffect::Apply(MapNode& target) {
    for (MapConnection* connection : target.ConnectionsReference()) {
        // Between nodes of one owner the entry would be the owner's own speed, so that connection
        // is left alone.
        if (connection == nullptr || connection->IsConnectBewtweenSameParent()) continue;
        const MapNode* other = target.OtherEnd(*connection);
        if (other == nullptr) continue;
        if (ModifiableFloatValue* speed = connection->Values().Speed().GetValueForTarget(other->ParentId())) {
            // The sign is turned here: a factor of 30 adds a mod of -30 percent.
            speed->AddModsModifier(ModifiersUtils::GetFloatPercentModifier(-PercentFactor(), Id()));
        }
    }
}

void NodeSlowModeEffect::Revert(MapNode& target) {
    for (MapConnection* connection : target.ConnectionsReference()) {
        if (connection == nullptr) continue;
        const MapNode* other = target.OtherEnd(*connection);
        if (other == nullptr) continue;
        if (ModifiableFloatValue* speed = connection->Values().Speed().GetValueForTarget(other->ParentId())) {
            speed->RemoveModsModifier(Id());
        }
    }
}
