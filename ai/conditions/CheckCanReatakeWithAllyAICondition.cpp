/*
 * Tells whether the owned node and one other node of the actor's parent, both next to the target,
 * could together beat the target's total. It walks the target's connections and stops at the first
 * partner that suffices; charges of several partners are not added up.
 */
#include "ai/conditions/CheckCanReatakeWithAllyAICondition.h"

#include "common/Constants.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

bool CheckCanReatakeWithAllyAICondition::CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                                                        const NodeParent& actorParent) const {
    if (targetNode == nullptr || ownedNode == nullptr) return false;
    const int total = targetNode->Values().GetTotalValue();
    const int ownedCharge = ownedNode->Values().ChargeValue();
    for (const MapConnection* connection : targetNode->ConnectionsReference()) {
        if (connection == nullptr || connection->IsConnectBewtweenSameParent()) continue;
        const MapNode* ally = connection->GetNodeOppositeTo(targetNode->ID());
        if (ally == nullptr || ally->ParentId() != actorParent.ID() || ally->ID() == ownedNode->ID()) continue;
        // Strictly greater: against a total of 20, charges 12 and 8 fail while 12 and 9 pass.
        if (ally->Values().ChargeValue() + ownedCharge > total) return true;
    }
    return false;
}

}  // namespace AISystem
