#pragma once

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds for a target of another, non-neutral parent.
class CheckNeighbourOccupatedAICondition : public AICondition {
public:
    explicit CheckNeighbourOccupatedAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
};

}  // namespace AISystem
