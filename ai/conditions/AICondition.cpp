/*
 * Turns a condition's yes/no answer into its weight, or 0 when it fails.
 */
#include "ai/conditions/AICondition.h"

namespace AISystem {

int AICondition::Evaluate(const MapNode* targetNode, const MapNode* ownedNode, const NodeParent& actorParent) const {
    return CheckCondition(targetNode, ownedNode, actorParent) ? successValue : 0;
}

}  // namespace AISystem
