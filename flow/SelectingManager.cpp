/*
 * Turns a left click into either a node selection or a click on the bare map. A click is first
 * tested against the UI, then converted to world coordinates and matched against the circles on
 * the selectable layer. The last selected node is remembered by plain pointer so that the next
 * selection can switch it off, which is why unloading and node deletion both clear it.
 */
#include "flow/SelectingManager.h"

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

void SelectingManager::UnloadContent() { lastSelectedNode = nullptr; }

// The notice does not say which node went, so the pointer is dropped on every deletion rather than
// risk calling into a destroyed node.
void SelectingManager::OnMapNodeDeletedHandler() { lastSelectedNode = nullptr; }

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
    // static_cast does not verify the type, so the MAP_NODE check has to come first.
    if (auto* node = static_cast<MapNode*>(selectable->GetSelectedObject())) NotifyMapNodeSelected(*node);
}

ISelectable* SelectingManager::TryGetSelectableObjectAtPosition(engine::Vector2 position) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return nullptr;
    const engine::Vector3 world = camera->ScreenToWorldPoint(position);
    GetEngine().GetOverlaps().QueryPoint(world.x, world.y, hits, ISelectable::SELECTABLE_LAYER);
    // Where circles overlap, the first one in hits with a selectable owner wins.
    for (engine::CircleShape* shape : hits) {
        // Circles on this layer point back at their selectable.
        if (auto* selectable = shape->OwnerAs<ISelectable>()) return selectable;
    }
    return nullptr;
}

bool SelectingManager::IsPointerOverUI(engine::Vector2 screenPosition) const {
    engine::EventSystem* events = FindEventSystem();
    if (events == nullptr) return false;
    // The raycast works in canvas reference units, so the pixel position is converted first.
    const engine::Vector2 reference = engine::Canvas::ScreenToReference(screenPosition, events->screenSize);
    return events->Raycast(reference) != nullptr;
}

engine::EventSystem* SelectingManager::FindEventSystem() const {
    engine::EventSystem* events = cachedEventSystem.Get();
    // A disabled event system is looked up again; if none is found, null is cached and the next
    // call searches once more.
    if (events == nullptr || !events->IsActiveAndEnabled()) {
        events = GetEngine().FindObjectOfType<engine::EventSystem>();
        cachedEventSystem = events;
    }
    return events;
}

void SelectingManager::NotifyMapNodeSelected(MapNode& node) {
    // Clicking the selected node again skips the switch-off but still raises OnMapNodeSelected.
    if (lastSelectedNode != nullptr && lastSelectedNode->NodeId() != node.NodeId()) lastSelectedNode->SetSelected(false);
    node.SetSelected(true);
    // Stored before the event is raised, so if a listener deletes a node, the cleared pointer is
    // not overwritten afterwards.
    lastSelectedNode = &node;
    OnMapNodeSelected.Raise(node);
}
