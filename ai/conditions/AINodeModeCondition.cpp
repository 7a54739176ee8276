/*
 * Rates a node through its mode's condition list, with no target node to pass on.
 */
#include "ai/conditions/AINodeModeCondition.h"

#include "simulation/MapNode.h"

namespace AISystem {

int AINodeModeCondition::GetNodePotential(const MapNode& node, const NodeParent& parent) const {
    return AIConditionsHelper::CheckConditions(nullptr, &node, parent, conditions);
}

// Charge 10 passes for cost 15 and fails for 16.
bool AINodeModeCondition::CanBuyMode(const MapNode& node, int cost) const {
    return static_cast<float>(node.Values().ChargeValue()) * PRICE_MULTIPLY_FACTOR >= static_cast<float>(cost);
}

}  // namespace AISystem
