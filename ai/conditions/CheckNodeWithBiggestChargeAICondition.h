#pragma once

#include <optional>

#include "ai/conditions/AICondition.h"

namespace AISystem {

// Holds when the target's charge is at least the largest charge among the acting parent's
// interior nodes (those whose every connection stays within the parent). Within a scoring
// scope that largest charge is found once for all candidates.
class CheckNodeWithBiggestChargeAICondition : public AICondition {
public:
    explicit CheckNodeWithBiggestChargeAICondition(int successValue) : AICondition(successValue) {}

    bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                        const NodeParent& actorParent) const override;
    void BeginScoring(const NodeParent& actorParent) override;
    void EndScoring() override;
    // The largest charge among the parent's interior nodes; 0 when it has none.
    static int BiggestInteriorCharge(const NodeParent& actorParent);

private:
    std::optional<int> scoringBest;
};

}  // namespace AISystem
