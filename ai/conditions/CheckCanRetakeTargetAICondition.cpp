/*
 * Weighs only the two nodes and ignores the acting parent. The comparison is strict: a target
 * total of 12 passes against an owned charge of 13, but not against 12.
 */
#include "ai/conditions/CheckCanRetakeTargetAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckCanRetakeTargetAICondition::CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                                                     const NodeParent&) const {
    if (targetNode == nullptr || ownedNode == nullptr) return false;
    return targetNode->Values().GetTotalValue() < ownedNode->Values().ChargeValue();
}

}  // namespace AISystem
