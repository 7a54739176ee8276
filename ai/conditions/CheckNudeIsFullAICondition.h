#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when the target's charge has reached its limit.
class CheckNudeIsFullAICondition : public AICondition {
public:
    explicit CheckNudeIsFullAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
