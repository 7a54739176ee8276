#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when the owned node's charge is above the target's charge plus shields.
class CheckCanRetakeTargetAICondition : public AICondition {
public:
    explicit CheckCanRetakeTargetAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
