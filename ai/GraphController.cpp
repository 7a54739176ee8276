/*
 * Searches a parent's own nodes, from a quiet start, for one on the front, and reports the
 * connection at the start along which to send charge. The stack holds nodes still to expand and
 * visited the ids already expanded, while firstConnection changes as the walk meets usable
 * connections at the start. In a chain A, B, C with no node full and C touching another parent, a
 * search from A keeps A-B, pushes B, and returns true when it sees C from B.
 */
#include "ai/GraphController.h"

#include "ai/AINodeQueries.h"
#include "ai/conditions/CheckNudeIsFullAICondition.h"
#include "simulation/MapConnection.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"

namespace AISystem {

const AIConditionList& GraphController::RejectNodeConditions() {
    static const AIConditionList conditions = [] {
        AIConditionList list;
        // Filled through push_back because the list owns its conditions by unique_ptr, which an
        // initialiser list cannot move from.
        list.push_back(std::make_unique<CheckNudeIsFullAICondition>(CONDITION_DEFAULT_VALUE));
        return list;
    }();
    return conditions;
}

bool GraphController::TryGetFirstConnectionToFrontNode(const MapNode& startVerticle, MapConnection*& firstConnection) {
    SearchBuffers buffers;
    return TryGetFirstConnectionToFrontNode(startVerticle, firstConnection, buffers);
}

bool GraphController::TryGetFirstConnectionToFrontNode(const MapNode& startVerticle, MapConnection*& firstConnection,
                                                       SearchBuffers& buffers) {
    firstConnection = nullptr;
    const NodeParent* parent = startVerticle.CachedParentReference();
    if (parent == nullptr) return false;
    const AIConditionList& reject = RejectNodeConditions();
    // Clearing keeps the vector's capacity for the next search; ids left over from the last one
    // would cut this walk short.
    buffers.stack.clear();
    buffers.visited.clear();
    buffers.stack.push_back(&startVerticle);
    while (!buffers.stack.empty()) {
        const MapNode* current = buffers.stack.back();
        buffers.stack.pop_back();
        // A node pushed twice before its first expansion is expanded again when its second copy
        // comes up: that may keep another connection touching the start. Expanded nodes are never
        // pushed again, so the walk ends.
        for (MapConnection* connection : current->ConnectionsReference()) {
            if (connection == nullptr) continue;
            const MapNode* other = connection->GetNodeOppositeTo(current->ID());
            if (other == nullptr) continue;
            if (connection->IsContainsNodeId(startVerticle.ID()) &&
                AIConditionsHelper::CheckConditions(other, current, *parent, reject) == 0) {
                firstConnection = connection;
            }
            if (!buffers.visited.contains(other->ID()) && other->ParentId() == startVerticle.ParentId()) {
                if (!NodeQueries::HasOnlyAllyConnections(*other) && firstConnection != nullptr) return true;
                buffers.stack.push_back(other);
            }
        }
        buffers.visited.insert(current->ID());
    }
    // firstConnection may still be set here, so callers go by the result.
    return false;
}

}  // namespace AISystem
