/*
 * Compares how many node ids the two parents hold, so charge plays no part. 4 against 5 passes and
 * 5 against 5 fails, as does a target without a cached parent.
 */
#include "ai/conditions/CheckNeighbourParentIsSmallerAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckNeighbourParentIsSmallerAICondition::CheckCondition(const MapNode* targetNode, const MapNode*,
                                                              const NodeParent& actorParent) const {
    if (targetNode == nullptr || targetNode->CachedParentReference() == nullptr) return false;
    return targetNode->CachedParentReference()->NodesIdCollection().size() < actorParent.NodesIdCollection().size();
}

}  // namespace AISystem
