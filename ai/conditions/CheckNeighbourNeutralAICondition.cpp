/*
 * Judges the target by its parent id alone, whatever its charge or connections; a null target
 * fails before the id is read.
 */
#include "ai/conditions/CheckNeighbourNeutralAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckNeighbourNeutralAICondition::CheckCondition(const MapNode* targetNode, const MapNode*,
                                                      const NodeParent&) const {
    return targetNode != nullptr && targetNode->ParentId() == Constants::NODE_NEUTRAL_PARENT_ID;
}

}  // namespace AISystem
