/*
 * Turns a press, drag and release into a charge sent from one of the player's nodes to another
 * node. A selection event starts the drag, holding the button moves the line's free end, and
 * releasing over a different node sends the charge. firstSelectedNode being set is what marks a
 * running drag, and the handlers test it first. Every way out goes through EndDrag, which clears
 * the nodes, stops watching the start node, hides the line and lets the camera move again.
 */
#include "ui/GameUIInputController.h"

#include "common/Constants.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/input/Input.h"
#include "flow/CameraManager.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "ui/MapNodeVisualization.h"

void GameUIInputController::Awake() { selectingManager = SelectingManager::Instance(); }

void GameUIInputController::Start() {
    // If no line can be made, dragging still works and only the drawing is skipped, since each use
    // checks spawnedLine.
    if (engine::Object* line = GetEngine().Instantiate(selectionVisualizationLinePrefab, &GetObject())) {
        spawnedLine = line->GetComponentInChildren<engine::LineRenderer>(true);
    }
    // Puts the line and camera into their resting state before any drag.
    EndDrag(nullptr);
}

void GameUIInputController::OnEnable() {
    if (attached) return;
    // Awake may have found no manager yet, so the lookup is tried again here.
    if (!selectingManager) selectingManager = SelectingManager::Instance();
    if (SelectingManager* selecting = selectingManager.Get()) {
        selecting->OnMapNodeSelected.Subscribe<&GameUIInputController::OnMapNodeSelected>(this);
        selecting->OnMapNodeDeselected.Subscribe<&GameUIInputController::OnMapNodeDeselected>(this);
    }
    inputManager = InputManager::Instance();
    if (InputManager* input = inputManager.Get()) {
        input->OnMouseLeftHold.Subscribe<&GameUIInputController::OnMouseLeftHold>(this);
        input->OnMouseLeftUp.Subscribe<&GameUIInputController::OnMouseLeftUp>(this);
        input->OnMouseRightUp.Subscribe<&GameUIInputController::OnMouseRightUp>(this);
    }
    GetEngine().GetInput().OnKeyDown.Subscribe<&GameUIInputController::OnKeyDown>(this);
    attached = true;
}

void GameUIInputController::OnDisable() {
    if (!attached) return;
    // Ends a running drag first; otherwise the camera would stay locked and the start node would
    // keep its subscription.
    CancelDrag();
    if (SelectingManager* selecting = selectingManager.Get()) {
        selecting->OnMapNodeSelected.Unsubscribe<&GameUIInputController::OnMapNodeSelected>(this);
        selecting->OnMapNodeDeselected.Unsubscribe<&GameUIInputController::OnMapNodeDeselected>(this);
    }
    if (InputManager* input = inputManager.Get()) {
        input->OnMouseLeftHold.Unsubscribe<&GameUIInputController::OnMouseLeftHold>(this);
        input->OnMouseLeftUp.Unsubscribe<&GameUIInputController::OnMouseLeftUp>(this);
        input->OnMouseRightUp.Unsubscribe<&GameUIInputController::OnMouseRightUp>(this);
    }
    // The input manager is looked up afresh on the next enable.
    inputManager = nullptr;
    GetEngine().GetInput().OnKeyDown.Unsubscribe<&GameUIInputController::OnKeyDown>(this);
    attached = false;
}

void GameUIInputController::OnMapNodeSelected(MapNode& node) {
    // A drag that runs keeps its node; one whose node left the map is over.
    if (firstSelectedNode.IsSet()) {
        if (firstSelectedNode.Get() != nullptr && firstSelectedNode.Id() != Constants::DEFAULT_ID) return;
        EndDrag(nullptr);
    }
    // Only the player's own nodes can start a drag.
    if (node.ParentId() != Constants::NODE_PLAYER_PARENT_ID) return;
    firstSelectedNode.Set(&node);
    const engine::Vector3 start{node.MapPostion().x, node.MapPostion().y, 0.0f};
    if (engine::LineRenderer* line = spawnedLine.Get()) {
        // Both ends start on the node, so the line has no length until the first hold event moves
        // the second end.
        line->SetPosition(FIRST_POSITION_INDEX, start);
        line->SetPosition(SECOND_POSITION_INDEX, start);
        line->GetObject().SetActive(true);
    }
    node.OnRetake.Subscribe<&GameUIInputController::OnFirstNodeRetake>(this);
    // Kept apart from firstSelectedNode so that EndDrag can still find the node to unsubscribe
    // from after the drag's own references are cleared.
    retakeWatched.Set(&node);
    SetCameraMove(false);
}

void GameUIInputController::OnMapNodeDeselected(MapNode& node) { static_cast<void>(node); }

void GameUIInputController::OnMouseLeftHold(engine::Vector2 screenPosition) {
    if (!firstSelectedNode.IsSet()) return;
    // Set but null means that the node has gone during the drag.
    if (firstSelectedNode.Get() == nullptr) {
        EndDrag(nullptr);
        return;
    }
    const engine::Camera* camera = MainCamera();
    engine::LineRenderer* line = spawnedLine.Get();
    if (camera == nullptr || line == nullptr) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(screenPosition);
    // The depth is forced to 0, the same plane as the line's start.
    line->SetPosition(SECOND_POSITION_INDEX, {world.x, world.y, 0.0f});
}

void GameUIInputController::OnMouseLeftUp(engine::Vector2 screenPosition) {
    if (!firstSelectedNode.IsSet()) return;
    MapNode* first = firstSelectedNode.Get();
    SelectingManager* selecting = selectingManager.Get();
    if (first != nullptr && selecting != nullptr) {
        ISelectable* hit = selecting->TryGetSelectableOfTypeAtPosition<MapNodeVisualization>(screenPosition);
        // The cast is unchecked and relies on the query above asking only for
        // MapNodeVisualization, whose selected object has to be a MapNode.
        auto* second = hit != nullptr ? static_cast<MapNode*>(hit->GetSelectedObject()) : nullptr;
        if (second != nullptr) {
            secondSelectedNode.Set(second);
            // Releasing over the start node sends nothing, but the node is still reported as
            // selected below.
            if (first->NodeId() != second->NodeId()) {
                if (MapManager* map = MapManager::Instance()) map->SendChargeBetweenNodesWithFactor(*first, *second);
            }
            selecting->NotifyMapNodeSelected(*second);
        }
    }
    // This must come after the selection notice: while firstSelectedNode is set, OnMapNodeSelected
    // turns a new selection away, but once it is cleared a player's target node could start
    // another drag. A release over empty space ends the drag here too.
    EndDrag(first);
}

void GameUIInputController::OnMouseRightUp(engine::Vector2 screenPosition) {
    static_cast<void>(screenPosition);
    CancelDrag();
}

// The start node may change hands during a drag, and a node the player has lost can no longer
// send. EndDrag then removes this handler while OnRetake is still being raised, so the event has
// to allow that.
void GameUIInputController::OnFirstNodeRetake(MapNode& node) {
    if (node.ParentId() != Constants::NODE_PLAYER_PARENT_ID) EndDrag(&node);
}

void GameUIInputController::CancelDrag() {
    // Without this check, Escape or a right click outside a drag would turn camera movement on
    // even if something else had turned it off.
    if (firstSelectedNode.IsSet()) EndDrag(firstSelectedNode.Get());
}

void GameUIInputController::EndDrag(MapNode* node) {
    static_cast<void>(node);
    firstSelectedNode.Clear();
    secondSelectedNode.Clear();
    // Stops listening to the node the drag watched, whichever node the end was reported with.
    if (MapNode* watched = retakeWatched.Get()) {
        watched->OnRetake.Unsubscribe<&GameUIInputController::OnFirstNodeRetake>(this);
    }
    retakeWatched.Clear();
    SetCameraMove(true);
    if (engine::LineRenderer* line = spawnedLine.Get()) {
        line->SetPosition(FIRST_POSITION_INDEX, {});
        line->SetPosition(SECOND_POSITION_INDEX, {});
        line->GetObject().SetActive(false);
    }
}

void GameUIInputController::OnKeyDown(const engine::KeyPress& key) {
    if (key.key == engine::KeyCode::Escape) CancelDrag();
}

// Looking the main camera up walks every object, so the drag keeps the one it found while it
// stays the main one.
const engine::Camera* GameUIInputController::MainCamera() {
    const engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr || !camera->isMain || !camera->IsActiveAndEnabled()) {
        mainCamera = engine::Camera::Main();
        camera = mainCamera.Get();
    }
    // The result is null when there is no main camera; OnMouseLeftHold then leaves the line as it
    // is.
    return camera;
}

void GameUIInputController::SetCameraMove(bool isEnabled) const {
    if (CameraManager* camera = CameraManager::Instance()) camera->SetIsCameraMove(isEnabled);
}
