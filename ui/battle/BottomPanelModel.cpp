/*
 * Holds the selected node and judges each offered mode against that node's owner, charge and
 * current mode. Selecting a node, a value change on a followed node, or the loss of the selected
 * node each raise the status event, and listeners then ask for the statuses again.
 */
#include "ui/battle/BottomPanelModel.h"

#include "common/Constants.h"
#include "progression/TechnologyTreeManager.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/modes/NodeProfileBase.h"

// The old node is let go first and the event comes last, so listeners already read the new node.
// Null clears the selection.
void BottomPanelModel::SetCurrentSelectedNode(MapNode* node) {
    StopFollowingValues();
    if (node != nullptr && node->ParentId() == Constants::NODE_PLAYER_PARENT_ID) FollowValues(node);
    currentSelectedNode.Set(node);
    OnStatusesChanged.Raise();
}

std::vector<const NodeProfileBase*> BottomPanelModel::GetAvailableUpgradesProfile() const {
    if (availableUpgradesSource) return availableUpgradesSource();
    const TechnologyTreeManager* tree = TechnologyTreeManager::Instance();
    return tree != nullptr ? tree->GetAvailableUpgradesProfile() : std::vector<const NodeProfileBase*>{};
}

BottomPanelModel::ItemStatus BottomPanelModel::GetItemStatus(const NodeProfileBase& profile) const {
    return GetItemStatus(CurrentSelectedNode(), profile);
}

// Price is checked before the current mode: a node with charge 20 already in a mode costing 30
// gives NO_AVAIBLE, not CURRENT_UPGRADE. A price equal to the charge is affordable.
BottomPanelModel::ItemStatus BottomPanelModel::GetItemStatus(const MapNode* node, const NodeProfileBase& profile) {
    if (node == nullptr || node->ParentId() != Constants::NODE_PLAYER_PARENT_ID ||
        profile.ProfileCost().ChargeCost() > node->Values().ChargeValue()) {
        return ItemStatus::NO_AVAIBLE;
    }
    return node->Values().ProfileModeType() == profile.ModeType() ? ItemStatus::CURRENT_UPGRADE : ItemStatus::AVAIBLE;
}

bool BottomPanelModel::TryBuyUpgrade(const NodeProfileBase& profile) {
    MapNode* node = CurrentSelectedNode();
    MapManager* map = MapManager::Instance();
    if (node == nullptr || map == nullptr || GetItemStatus(node, profile) != ItemStatus::AVAIBLE) return false;
    return map->TryBuyNodeMode(*node, profile, Constants::NODE_PLAYER_PARENT_ID);
}

void BottomPanelModel::AttachEvents() {
    // The flag keeps a repeated attach from subscribing twice.
    if (MapManager* map = MapManager::Instance(); map != nullptr && !mapAttached) {
        subscriptions.Add<&BottomPanelModel::OnMapNodeDeleted>(map->OnMapNodeDeleted, this);
        mapAttached = true;
    }
}

void BottomPanelModel::DettachEvents() {
    subscriptions.Clear();
    mapAttached = false;
    StopFollowingValues();
}

void BottomPanelModel::OnDestroy() { StopFollowingValues(); }

void BottomPanelModel::FollowValues(MapNode* node) {
    followedValues = node->Values().OnValueChanged.Track<&BottomPanelModel::OnNodeValueChanged>(this);
}

// The handle skips a node whose values are gone with it.
void BottomPanelModel::StopFollowingValues() { followedValues.Reset(); }

void BottomPanelModel::OnNodeValueChanged(int value) {
    static_cast<void>(value);
    OnStatusesChanged.Raise();
}

void BottomPanelModel::OnMapNodeDeleted() {
    // Set but resolving to null means the selected node is gone; with nothing selected, the event
    // is ignored.
    if (currentSelectedNode.IsSet() && currentSelectedNode.Get() == nullptr) SetCurrentSelectedNode(nullptr);
}
