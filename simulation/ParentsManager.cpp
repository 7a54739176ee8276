/*
 * Keeps the scenario's parents in one id-indexed list and routes node ownership changes through
 * them. The list is filled either with the factory's default pair or with copies of saved parents;
 * LoadContent then initialises whatever it holds, so it has to run after one of those. Loading and
 * unloading clean each parent before dropping it.
 */
#include "simulation/ParentsManager.h"

#include <utility>

#include "common/Constants.h"
#include "engine/core/Engine.h"
#include "simulation/MapNode.h"
#include "simulation/ParentsFactory.h"
#include "simulation/PlayerNodeParent.h"

std::vector<int> ParentsManager::GetParentsIds() const {
    std::vector<int> ids;
    ids.reserve(parentsCollection.Size());
    for (const auto& parent : parentsCollection) ids.push_back(parent->ID());
    return ids;
}

std::vector<MapNode*> ParentsManager::GetAllParentsNodesExceptNeutral(int exceptId) const {
    std::vector<MapNode*> nodes;
    for (const auto& parent : parentsCollection) {
        // The neutral parent is left out whatever exceptId is, so passing its id excludes nobody
        // else.
        if (parent->ID() == exceptId || parent->ID() == Constants::NODE_NEUTRAL_PARENT_ID) continue;
        std::vector<MapNode*> owned = parent->GetMapNodesReferences();
        nodes.insert(nodes.end(), owned.begin(), owned.end());
    }
    return nodes;
}

int ParentsManager::GetAllParentsNodesCountExceptNeutral(int exceptId) const {
    int count = 0;
    for (const auto& parent : parentsCollection) {
        if (parent->ID() == exceptId || parent->ID() == Constants::NODE_NEUTRAL_PARENT_ID) continue;
        // Counts stored node ids, without building the node lists the method above collects.
        count += static_cast<int>(parent->NodesIdCollection().size());
    }
    return count;
}

void ParentsManager::AddNodeToParent(int parentID, MapNode& node) {
    // An id with no parent is ignored, here and in the deletion below.
    if (NodeParent* parent = GetParentByID(parentID)) parent->AddNode(node);
}

void ParentsManager::DeleteNodeFromParentByID(int parentID, MapNode& node) {
    if (NodeParent* parent = GetParentByID(parentID)) parent->RemoveNode(node);
}

void ParentsManager::SwapNodeParents(int oldParentID, int newParentID, MapNode& node) {
    // Removal comes first, so equal ids still leave the node with its parent. Each half skips an
    // unknown id independently.
    DeleteNodeFromParentByID(oldParentID, node);
    AddNodeToParent(newParentID, node);
}

void ParentsManager::CreateNewParent() {
    parentsCollection.Add(ParentsFactory::GetNewParent(parentsCollection));
    OnParentsCollectionChanged.Raise();
}

void ParentsManager::TryRemoveParent(int id) {
    NodeParent* parent = GetParentByID(id);
    if (parent != nullptr && id != Constants::NODE_NEUTRAL_PARENT_ID && id != Constants::NODE_PLAYER_PARENT_ID) {
        // Has to precede Remove, after which the pointer must not be used.
        parent->UnregisterAIActor();
        parentsCollection.Remove(*parent);
    }
    // Raised even when the id was unknown or protected and nothing was removed.
    OnParentsCollectionChanged.Raise();
}

void ParentsManager::CreateNewScenario() {
    parentsCollection.Clear();
    // The list takes ownership of each parent; the change event is not raised here.
    for (auto& parent : ParentsFactory::GetDefaultParentsCollection()) parentsCollection.Add(std::move(parent));
}

void ParentsManager::LoadManager(ParentsManagerMemento& memento) {
    DeserializeParentsCollection(memento.ParentsCollectionSaved());
}

void ParentsManager::DeserializeParentsCollection(const std::vector<NodeParent*>& parentsSaved) {
    // The saved parents must not be this list's own, because they are copied only after the list
    // has been cleared.
    CleanAllParents();
    parentsCollection.Clear();
    for (const NodeParent* saved : parentsSaved) {
        if (saved->ID() == Constants::NODE_PLAYER_PARENT_ID) {
            // The derived type makes the virtual Initialize fetch the player's values; copying
            // leaves the memento's parents untouched.
            parentsCollection.Add(std::make_unique<PlayerNodeParent>(*saved));
        } else {
            parentsCollection.Add(std::make_unique<NodeParent>(*saved));
        }
    }
}

void ParentsManager::LoadContent() {
    for (const auto& parent : parentsCollection) {
        parent->Initialize([this](NodeParent& out) {
            // The report is looked up when a parent runs out, not now, so one installed after
            // LoadContent is still called.
            if (parentOutReport) parentOutReport(out);
        });
    }
}

void ParentsManager::UnloadContent() {
    CleanAllParents();
    parentsCollection.Clear();
}

ParentsManagerMemento ParentsManager::CreateMemento() const {
    ParentsManagerMemento memento;
    // The result points into the live list, so use it before parents are removed or cleared.
    memento.CreateMemento(*this);
    return memento;
}

void ParentsManager::CleanAllParents() {
    // Testing before decrementing lets the unsigned index reach 0 and stop, and an empty list does
    // nothing.
    for (std::size_t i = parentsCollection.Size(); i-- > 0;) parentsCollection[i].CleanData();
}
