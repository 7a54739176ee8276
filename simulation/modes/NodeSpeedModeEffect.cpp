/*
 * Adds a percent mod to the node owner's speed entry on each connection of the node. The entry
 * belongs to a parent and not to a direction, so packets both ways gain, while other parents'
 * entries stay as they are.
 */
#include "simulation/modes/NodeSpeedModeEffect.h"

#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"

using FernDock::Scripts::ValuesSystem::ModifiableFloatValue;
using FernDock::Scripts::ValuesSystem::ModifiersUtils;

NodeSpeedModeEffect::NodeSpeedModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeSpeedModeEffect::Copy() const {
    auto copy = std::make_unique<NodeSpeedModeEffect>();
    CopyBaseInto(*copy);
    return copy;
}

void NodeSpeedModeEffect::Apply(MapNode& target) {
    for (MapConnection* connection : target.ConnectionsReference()) {
        if (connection == nullptr) continue;
        if (ModifiableFloatValue* speed = connection->Values().Speed().GetValueForTarget(target.ParentId())) {
            speed->AddModsModifier(ModifiersUtils::GetFloatPercentModifier(PercentFactor(), Id()));
        }
    }
}

// Looks up the entry by the target's current owner, so it must run before the node changes hands.
void NodeSpeedModeEffect::Revert(MapNode& target) {
    for (MapConnection* connection : target.ConnectionsReference()) {
        if (connection == nullptr) continue;
        if (ModifiableFloatValue* speed = connection->Values().Speed().GetValueForTarget(target.ParentId())) {
            speed->RemoveModsModifier(Id());
        }
    }
}
