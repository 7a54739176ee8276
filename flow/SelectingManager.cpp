/*
 * Turns left clicks into changes of one shared selection, kept as two parallel vectors (node
 * pointers and their ids) and a pointer to the current node. HandleMouseLeftClick rules out the
 * interface, hit-tests the selectable circles, then selects a node alone, toggles it or makes it
 * current. A newly chosen current node is announced through OnMapNodeSelected. Update prunes
 * groups, while a deletion on the map clears the whole selection. Both vectors must change
 * together at the same index, because IsOnMap compares a stored pointer with the node the map
 * holds under its id.
 */
#include "flow/SelectingManager.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/overlaps/OverlapWorld.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "flow/InputManager.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

SelectingManager::SelectingManager() {
    OnMapClick.Subscribe([](engine::Vector3) {});
    OnMapNodeSelected.Subscribe([](MapNode&) {});
    OnMapNodeDeselected.Subscribe([](MapNode&) {});
    OnMapNodePressed.Subscribe([](MapNode&) {});
}

void SelectingManager::AttachEvents() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnMouseLeftClick.Subscribe<&SelectingManager::HandleMouseLeftClick>(this);
    }
    if (MapManager* map = MapManager::Instance()) {
        map->OnMapNodeDeleted.Subscribe<&SelectingManager::OnMapNodeDeletedHandler>(this);
    }
}

void SelectingManager::DetachEvents() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnMouseLeftClick.Unsubscribe<&SelectingManager::HandleMouseLeftClick>(this);
    }
    if (MapManager* map = MapManager::Instance()) {
        map->OnMapNodeDeleted.Unsubscribe<&SelectingManager::OnMapNodeDeletedHandler>(this);
    }
}

void SelectingManager::UnloadContent() { ForgetSelection(); }

// The handler is not told which node went, so it drops the whole selection instead of one entry.
void SelectingManager::OnMapNodeDeletedHandler() { ForgetSelection(); }

void SelectingManager::ForgetSelection() {
    lastSelectedNode = nullptr;
    selectedNodes.clear();
    selectedIds.clear();
}

void SelectingManager::HandleMouseLeftClick(engine::Vector2 position) {
    if (IsPointerOverUI(position)) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    ISelectable* selectable = TryGetSelectableObjectAtPosition(position);
    if (selectable == nullptr) {
        OnMapClick.Raise(camera->ScreenToWorldPoint(position));
        return;
    }
    // Selectables of other kinds are left alone.
    if (selectable->GetSelectedType() != ISelectable::SelectedType::MAP_NODE) return;
    // The cast relies on the MAP_NODE check above.
    auto* node = static_cast<MapNode*>(selectable->GetSelectedObject());
    if (node == nullptr) return;
    const engine::HeldModifiers& held = GetEngine().GetInput().Modifiers();
    if (held.shift || held.ctrl) {
        // A node of another owner changes nothing here, yet its press is still raised below.
        ToggleNodeInSelection(*node);
    } else if (!IsPlayerNode(*node)) {
        NotifyMapNodeSelected(*node);
    } else if (selectedNodes.size() > 1 && IsNodeSelected(*node)) {
        // Pressing a member of a group makes it current and keeps the group. A player node that is
        // not selected falls through all the branches, so only the press is raised.
        MakeCurrent(*node);
    }
    OnMapNodePressed.Raise(*node);
}

ISelectable* SelectingManager::TryGetSelectableObjectAtPosition(engine::Vector2 position) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint(position);
    GetEngine().GetOverlaps().QueryPoint(world.x, world.y, hits, ISelectable::SELECTABLE_LAYER);
    for (engine::CircleShape* shape : hits) {
        // Circles on this layer point back at their selectable.
        if (auto* selectable = shape->OwnerAs<ISelectable>()) return selectable;
    }
    return nullptr;
}

bool SelectingManager::IsPointerOverUI(engine::Vector2 screenPosition) const {
    engine::EventSystem* events = FindEventSystem();
    if (events == nullptr) return false;
    const engine::Vector2 reference = engine::Canvas::ScreenToReference(screenPosition, events->screenSize);
    return events->Raycast(reference) != nullptr;
}

engine::EventSystem* SelectingManager::FindEventSystem() const {
    engine::EventSystem* events = cachedEventSystem.Get();
    if (events == nullptr || !events->IsActiveAndEnabled()) {
        events = GetEngine().FindObjectOfType<engine::EventSystem>();
        // A failed search stores null, so the next call searches again.
        cachedEventSystem = events;
    }
    return events;
}

bool SelectingManager::IsNodeSelected(const MapNode& node) const {
    return std::find(selectedNodes.begin(), selectedNodes.end(), &node) != selectedNodes.end();
}

bool SelectingManager::IsPlayerNode(const MapNode& node) { return node.ParentId() == Constants::NODE_PLAYER_PARENT_ID; }

// The node is compared, not dereferenced, so a pointer to a node already gone can be passed. A
// different node now held under the same id counts as not on the map.
bool SelectingManager::IsOnMap(const MapNode* node, int nodeId) const {
    const MapManager* map = MapManager::Instance();
    return map != nullptr && map->GetNodeByID(nodeId) == node;
}

void SelectingManager::NotifyMapNodeSelected(MapNode& node) {
    for (std::size_t i = 0; i < selectedNodes.size(); ++i) {
        // An entry with the new node's id is skipped, as its highlight would only be switched on
        // again below.
        if (selectedIds[i] == node.NodeId()) continue;
        // The single selection of the rules is switched off even when the map does not hold it.
        if (selectedNodes[i] == lastSelectedNode || IsOnMap(selectedNodes[i], selectedIds[i])) {
            selectedNodes[i]->SetSelected(false);
        }
    }
    selectedNodes.clear();
    selectedIds.clear();
    node.SetSelected(true);
    selectedNodes.push_back(&node);
    selectedIds.push_back(node.NodeId());
    lastSelectedNode = &node;
    // Raised last, so listeners that read the selection already find this node alone in it.
    OnMapNodeSelected.Raise(node);
}

void SelectingManager::ToggleNodeInSelection(MapNode& node) {
    if (!IsPlayerNode(node)) return;
    const auto found = std::find(selectedNodes.begin(), selectedNodes.end(), &node);
    if (found == selectedNodes.end()) {
        AddNodeToSelection(node);
        return;
    }
    // Toggling never empties the selection: the only selected node stays in.
    if (selectedNodes.size() == 1) return;
    node.SetSelected(false);
    RemoveFromSelection(static_cast<std::size_t>(found - selectedNodes.begin()));
}

void SelectingManager::AddNodeToSelection(MapNode& node) {
    if (AddWithoutNotice(node)) MakeCurrent(node);
}

// This can drop the node lastSelectedNode points at without updating that pointer, so a caller
// must follow a true result with MakeCurrent.
bool SelectingManager::AddWithoutNotice(MapNode& node) {
    if (!IsPlayerNode(node) || IsNodeSelected(node)) return false;
    // A group is the player's nodes only: an enemy node selected alone makes way.
    for (std::size_t i = selectedNodes.size(); i-- > 0;) {
        if (IsPlayerNode(*selectedNodes[i])) continue;
        selectedNodes[i]->SetSelected(false);
        selectedNodes.erase(selectedNodes.begin() + static_cast<std::ptrdiff_t>(i));
        selectedIds.erase(selectedIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
    node.SetSelected(true);
    selectedNodes.push_back(&node);
    selectedIds.push_back(node.NodeId());
    return true;
}

void SelectingManager::SelectAllPlayerNodes() {
    MapManager* map = MapManager::Instance();
    if (map == nullptr) return;
    // A current node of the player stays current, and is announced again even if no node joins.
    // Otherwise the first node to join takes its place; if none does, nothing is raised.
    MapNode* current = lastSelectedNode != nullptr && IsPlayerNode(*lastSelectedNode) ? lastSelectedNode : nullptr;
    for (const auto& node : map->MapNodesCollection()) {
        if (AddWithoutNotice(*node) && current == nullptr) current = node.get();
    }
    // One notice for the whole group: the mode panel follows once, one sound plays.
    if (current != nullptr) MakeCurrent(*current);
}

// Leaves the vectors alone, so the node must already be in the selection.
void SelectingManager::MakeCurrent(MapNode& node) {
    lastSelectedNode = &node;
    OnMapNodeSelected.Raise(node);
}

void SelectingManager::RemoveFromSelection(std::size_t index) {
    MapNode* removed = selectedNodes[index];
    selectedNodes.erase(selectedNodes.begin() + static_cast<std::ptrdiff_t>(index));
    selectedIds.erase(selectedIds.begin() + static_cast<std::ptrdiff_t>(index));
    if (removed != lastSelectedNode) return;
    lastSelectedNode = nullptr;
    // The most recently added of the remaining nodes takes over: with A, B, C selected and C
    // current, removing C makes B current.
    if (!selectedNodes.empty()) MakeCurrent(*selectedNodes.back());
}

void SelectingManager::Update() {
    // Only groups are pruned; a node selected alone stays even when its owner changes.
    if (selectedNodes.size() < 2) return;
    bool lostCurrent = false;
    for (std::size_t i = selectedNodes.size(); i-- > 0;) {
        const bool onMap = IsOnMap(selectedNodes[i], selectedIds[i]);
        if (onMap && IsPlayerNode(*selectedNodes[i])) continue;
        // The highlight is touched only while the map still holds the node.
        if (onMap) selectedNodes[i]->SetSelected(false);
        lostCurrent = lostCurrent || selectedNodes[i] == lastSelectedNode;
        selectedNodes.erase(selectedNodes.begin() + static_cast<std::ptrdiff_t>(i));
        selectedIds.erase(selectedIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Only nodes still on the map are named to the listeners.
    if (!lostCurrent) return;
    lastSelectedNode = nullptr;
    // If the whole group is gone, the current node stays null and no event is raised.
    if (!selectedNodes.empty()) MakeCurrent(*selectedNodes.back());
}
