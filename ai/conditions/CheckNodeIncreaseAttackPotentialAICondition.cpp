/*
 * Looks two connections out from the target: first to neighbours of the same parent, then from
 * each of those across connections that join different parents. The search stops at the first far
 * node whose charge plus shields is below the combined charge of target and neighbour.
 */
#include "ai/conditions/CheckNodeIncreaseAttackPotentialAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

// Walks the connections in place rather than through the node's filtered lists, which would
// allocate for every candidate.
bool CheckNodeIncreaseAttackPotentialAICondition::CheckCondition(const MapNode* targetNode, const MapNode*,
                                                                 const NodeParent&) const {
    if (targetNode == nullptr) return false;
    const int targetCharge = targetNode->Values().ChargeValue();
    for (const MapConnection* allyConnection : targetNode->ConnectionsReference()) {
        if (allyConnection == nullptr || !allyConnection->IsConnectBewtweenSameParent()) continue;
        const MapNode* neighbour = allyConnection->GetNodeOppositeTo(targetNode->ID());
        if (neighbour == nullptr) continue;
        const int together = neighbour->Values().ChargeValue() + targetCharge;
        for (const MapConnection* enemyConnection : neighbour->ConnectionsReference()) {
            if (enemyConnection == nullptr || enemyConnection->IsConnectBewtweenSameParent()) continue;
            const MapNode* enemy = enemyConnection->GetNodeOppositeTo(neighbour->ID());
            // With a target charge of 10 and a neighbour charge of 15, together is 25: a total of
            // 24 here passes, 25 does not.
            if (enemy != nullptr && enemy->Values().GetTotalValue() < together) return true;
        }
    }
    return false;
}

}  // namespace AISystem
