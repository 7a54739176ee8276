/*
 * Declares a test that depends only on who holds the target; the other two parameters come with
 * the overridden signature.
 */
#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds for a neutral target.
class CheckNeighbourNeutralAICondition : public AICondition {
public:
    explicit CheckNeighbourNeutralAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
