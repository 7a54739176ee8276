/*
 * Shares the node's charge out among the enemy nodes in one blow. Copy does not carry over the
 * gone-off flag, so a fresh copy can go off again.
 */
#include "simulation/modes/NodeSuicideModeEffect.h"

#include <cstddef>

#include "common/Constants.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/ParentsManager.h"

NodeSuicideModeEffect::NodeSuicideModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeSuicideModeEffect::Copy() const {
    auto copy = std::make_unique<NodeSuicideModeEffect>();
    CopyBaseInto(*copy);
    return copy;
}

void NodeSuicideModeEffect::Apply(MapNode& target) {
    if (hasGoneOff) return;
    MapManager* map = MapManager::Instance();
    ParentsManager* parents = ParentsManager::Instance();
    if (map == nullptr || parents == nullptr) return;
    const int ownerId = target.ParentId();
    const int count = parents->GetAllParentsNodesCountExceptNeutral(ownerId);
    // With no enemies the flag stays unset, so a later refresh tries again; this also keeps the
    // division below from dividing by zero.
    if (count == 0) return;
    // Set before the hits, since their changes can refresh this effect while the loop runs.
    hasGoneOff = true;
    // Whole-number division: a charge of 50 over 3 enemies gives 16 each, and the remaining 2 are
    // lost.
    const int share = target.Values().ChargeValue() / count;
    // The owner is checked as each node comes up: a hit changes only the node it hits.
    const auto& nodes = map->MapNodesCollection();
    for (std::size_t i = 0; i < nodes.Size(); ++i) {
        MapNode& node = nodes[i];
        if (node.ParentId() != Constants::NODE_NEUTRAL_PARENT_ID && node.ParentId() != ownerId) {
            node.CheckChargeCollide(share, ownerId);
        }
    }
    target.Values().SetChargeValue(AFTER_SUICIDE_VALUE);
    SetNormalProfileToNode(target);
    map->OnSuicideEffectUsed.Raise(ownerId);
}
