#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when another node of the acting parent next to the target, together with the owned
// node, has more charge than the target's charge plus shields.
class CheckCanReatakeWithAllyAICondition : public AICondition {
public:
    explicit CheckCanReatakeWithAllyAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
