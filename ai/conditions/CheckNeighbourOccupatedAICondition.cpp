/*
 * Tells a rival's node from neutral and own ones by parent id. For acting parent 2, a target of
 * parent 3 passes, while one of parent 2 fails.
 */
#include "ai/conditions/CheckNeighbourOccupatedAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckNeighbourOccupatedAICondition::CheckCondition(const MapNode* targetNode, const MapNode*,
                                                        const NodeParent& actorParent) const {
    return targetNode != nullptr && targetNode->ParentId() != Constants::NODE_NEUTRAL_PARENT_ID &&
           targetNode->ParentId() != actorParent.ID();
}

}  // namespace AISystem
