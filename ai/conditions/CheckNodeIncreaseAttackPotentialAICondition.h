#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when the target's charge, added to a same-parent neighbour's, would beat a node of
// another parent next to that neighbour.
class CheckNodeIncreaseAttackPotentialAICondition : public AICondition {
public:
    explicit CheckNodeIncreaseAttackPotentialAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
