/*
 * Measures the target against the acting parent's largest interior charge. BeginScoring stores
 * that maximum so that the CheckCondition calls after it need not walk the nodes again; EndScoring
 * drops it, and from then on each call computes it afresh.
 */
#include "ai/conditions/CheckNodeWithBiggestChargeAICondition.h"

#include "ai/AINodeQueries.h"
#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckNodeWithBiggestChargeAICondition::CheckCondition(const MapNode* targetNode, const MapNode*,
                                                           const NodeParent& actorParent) const {
    if (targetNode == nullptr) return false;
    // The stored value wins whatever parent is passed, so BeginScoring must have been given the
    // same one.
    const int best = scoringBest ? *scoringBest : BiggestInteriorCharge(actorParent);
    return targetNode->Values().ChargeValue() >= best;
}

void CheckNodeWithBiggestChargeAICondition::BeginScoring(const NodeParent& actorParent) {
    scoringBest = BiggestInteriorCharge(actorParent);
}

void CheckNodeWithBiggestChargeAICondition::EndScoring() { scoringBest.reset(); }

int CheckNodeWithBiggestChargeAICondition::BiggestInteriorCharge(const NodeParent& actorParent) {
    const MapManager* map = MapManager::Instance();
    if (map == nullptr) return 0;
    int best = 0;
    for (int nodeId : actorParent.NodesIdCollection()) {
        const MapNode* node = map->GetNodeByID(nodeId);
        if (node == nullptr) continue;
        // Comparing charges first means connections are examined only for a node that would raise
        // the maximum.
        if (best < node->Values().ChargeValue() && NodeQueries::HasOnlyAllyConnections(*node))
            best = node->Values().ChargeValue();
    }
    return best;
}

}  // namespace AISystem
