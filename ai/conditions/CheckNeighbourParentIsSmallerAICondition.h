#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when the target's parent holds fewer nodes than the acting parent.
class CheckNeighbourParentIsSmallerAICondition : public AICondition {
public:
    explicit CheckNeighbourParentIsSmallerAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
