/*
 * Keeps the list of node ids a parent owns, and puts its perks on nodes as they join and takes
 * them off as they leave. A removal only queues the id; the queue is worked off when the list is
 * next read, copied or saved. Between reads nodesIdCount and nodesOwned are therefore up to date
 * while the raw list may not be. Losing a node or a packet ends in CheckParentLoose, which calls
 * the handler once both totals are zero.
 */
#include "simulation/NodeParent.h"

#include <algorithm>
#include <utility>

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

NodeParent::NodeParent() : NodeParent(Constants::DEFAULT_ID) {}

NodeParent::NodeParent(int id)
    : parentId(id), settings(std::make_shared<ParentSettings>()), modifiersValues(std::make_shared<ParentValues>()) {}

// Reading the source through NodesIdCollection() works off its queued removals first, so the copy
// starts with an empty queue. Packets in flight, the handler and the event listeners are not
// carried over.
NodeParent::NodeParent(const NodeParent& source)
    : IIDEquatable(source),
      ICleanable(source),
      parentId(source.parentId),
      nodesIdCollection(source.NodesIdCollection()),
      settings(source.settings),
      modifiersValues(source.modifiersValues) {
    CountNodeIds();
}

void NodeParent::SetNodesIdCollection(std::vector<int> ids) {
    nodesIdCollection = std::move(ids);
    // Queued removals belong to the old list; kept, they would take the same ids out of the new
    // one.
    removedNodeIds.clear();
    CountNodeIds();
}

// Expects an empty removal queue, or ids already removed would count as owned again. A list of 4,
// 4, 9 gives 4 twice, 9 once and nodesOwned 3.
void NodeParent::CountNodeIds() {
    nodesIdCount.clear();
    for (int id : nodesIdCollection) ++nodesIdCount[id];
    nodesOwned = nodesIdCollection.size();
}

void NodeParent::DropRemovedNodeIds() const {
    if (removedNodeIds.empty()) return;
    // Each removed id stands for its first listing not yet taken out: the list is what erasing
    // the first listing at each removal would have left.
    std::sort(removedNodeIds.begin(), removedNodeIds.end());
    removedNodeIdsTaken.assign(removedNodeIds.size(), 0);
    std::size_t kept = 0;
    for (int id : nodesIdCollection) {
        bool dropped = false;
        // Each queued removal can be used once, so an id removed twice loses two listings. If 5 is
        // removed from 5, 7 and then added again, the list is 5, 7, 5 with one 5 queued: the first
        // is dropped and 7, 5 remains, which keeps the order of arrival.
        auto [first, last] = std::equal_range(removedNodeIds.begin(), removedNodeIds.end(), id);
        for (auto it = first; it != last && !dropped; ++it) {
            char& taken = removedNodeIdsTaken[static_cast<std::size_t>(it - removedNodeIds.begin())];
            if (taken == 0) {
                taken = 1;
                dropped = true;
            }
        }
        if (!dropped) nodesIdCollection[kept++] = id;
    }
    nodesIdCollection.resize(kept);
    removedNodeIds.clear();
}

void NodeParent::CleanData() { UnregisterAIActor(); }

void NodeParent::RegisterAIActor() {
    if (IsNeutralParent() || engine::Engine::Current() == nullptr) return;
    if (aiRegistration_.registerActor) aiRegistration_.registerActor(*this);
}

void NodeParent::UnregisterAIActor() {
    if (engine::Engine::Current() == nullptr) return;
    if (aiRegistration_.unregisterActor) aiRegistration_.unregisterActor(*this);
}

void NodeParent::SetAIActorRegistration(AIActorRegistration registration) { aiRegistration_ = std::move(registration); }

void NodeParent::Initialize(OnNodesEmptyCalback onNodesEmpty) {
    RegisterAIActor();
    InitializeNodes();
    // Set last, so during a first call nothing run by the steps above can report the parent out.
    OnNodesCollectionEmptyHandler = std::move(onNodesEmpty);
}

void NodeParent::SetModifiersValues(std::shared_ptr<ParentValues> values) {
    // Null is ignored because modifiersValues is dereferenced without a check elsewhere. Nodes
    // already owned are not touched here; InitializeNodes puts the perks on them.
    if (values) modifiersValues = std::move(values);
}

void NodeParent::AddNode(MapNode& node) {
    // A second add of an owned node does nothing, not even raise the event. A node whose removal
    // is still queued has left the count, so it can be added again.
    if (nodesIdCount.contains(node.NodeId())) return;
    modifiersValues->ApplyModifiers(node, parentId);
    nodesIdCollection.push_back(node.NodeId());
    nodesIdCount.emplace(node.NodeId(), 1);
    ++nodesOwned;
    OnNodeAdded.Raise(node);
}

void NodeParent::RemoveNode(MapNode& node) {
    modifiersValues->RemoveModifiers(node, parentId);
    if (auto listed = nodesIdCount.find(node.NodeId()); listed != nodesIdCount.end()) {
        removedNodeIds.push_back(node.NodeId());
        // An id listed twice stays owned until its second removal.
        if (--listed->second == 0) nodesIdCount.erase(listed);
        --nodesOwned;
    }
    OnNodeRemoved.Raise(node);
    // Comes after the event, so listeners hear of the lost node before the parent is reported out.
    CheckParentLoose();
}

void NodeParent::DecreaseActiveCharges() {
    // Must be paired with an earlier IncreaseActiveCharges: the check tests for exactly zero, so a
    // negative count would never report the parent out.
    --activeCharges;
    CheckParentLoose();
}

void NodeParent::CheckParentLoose() {
    if (activeCharges == 0 && nodesOwned == 0 && OnNodesCollectionEmptyHandler) {
        OnNodesCollectionEmptyHandler(*this);
    }
}

std::vector<MapNode*> NodeParent::GetMapNodesReferences() const {
    std::vector<MapNode*> nodes;
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return nodes;
    nodes.reserve(NodesIdCollection().size());
    // One entry for each listed id, in list order; a null from the lookup is passed on, so callers
    // must check.
    for (int id : NodesIdCollection()) nodes.push_back(map->GetNodeByID(id));
    return nodes;
}

bool NodeParent::IsPlayerOrNeutralParent() const {
    return parentId == Constants::NODE_NEUTRAL_PARENT_ID || parentId == Constants::NODE_PLAYER_PARENT_ID;
}

bool NodeParent::IsNeutralParent() const { return parentId == Constants::NODE_NEUTRAL_PARENT_ID; }

void NodeParent::InitializeNodes() {
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return;
    for (int id : NodesIdCollection()) {
        MapNode* node = map->GetNodeByID(id);
        if (node == nullptr) continue;
        modifiersValues->ApplyModifiers(*node, parentId);
        // The perk values may have been replaced since the connections registered this parent
        // (the player's take the technology tree's), so its speed entries are brought up to date.
        for (int connectionId : node->ConnectionsIds()) {
            if (MapConnection* connection = map->GetConnectionByID(connectionId)) {
                connection->Values().ApplyParentPerks(*this);
            }
        }
    }
}

template <class Archive>
bool NodeParent::Fields(Archive& a) {
    // The archive works on the raw field, so queued removals must be taken out before it is
    // written. When reading, this also empties the queue, so that old removals cannot touch the
    // loaded ids.
    DropRemovedNodeIds();
    const bool read = a.Field("parentId", parentId) && a.Field("nodesIdCollection", nodesIdCollection) &&
                      a.Field("settings", *settings) && a.Field("modifiersValues", *modifiersValues);
    if constexpr (Archive::kReading) {
        // Only the list is saved, so the counts are rebuilt from it.
        if (read) CountNodeIds();
    }
    return read;
}

CORVANE_MEMENTO_FIELDS(NodeParent);
