/*
 * Passes a target at or above its own maximum charge: with a maximum of 20, 20 and 21 pass and 19
 * fails.
 */
#include "ai/conditions/CheckNudeIsFullAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckNudeIsFullAICondition::CheckCondition(const MapNode* targetNode, const MapNode*, const NodeParent&) const {
    return targetNode != nullptr && targetNode->Values().ChargeValue() >= targetNode->Values().GetChargeMaxValue();
}

}  // namespace AISystem
