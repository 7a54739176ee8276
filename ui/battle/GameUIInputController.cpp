/*
 * Turns pointer and key events into selections and sends. A press on a node is recorded and, if
 * the node is the player's, starts a drag; hold events move the lines, and the release picks
 * between sending and selecting before the state is cleared. A map click with Shift or Ctrl held
 * starts a box instead. Press, drag and box are tracked separately, so a drag can end while its
 * press is still held. Digit keys take their own path: the key handler stores a target and Update
 * sends to it.
 */
#include "ui/battle/GameUIInputController.h"

#include <algorithm>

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
#include "ui/battle/MapNodeVisualization.h"
#include "ui/battle/SelectionOverlay.h"

namespace {

bool IsPlayersNode(const MapNode& node) { return node.ParentId() == Constants::NODE_PLAYER_PARENT_ID; }

// Drops the node's depth so that both ends of a line lie in the plane z = 0, as the free end at
// the pointer does.
engine::Vector3 FlatPosition(const MapNode& node) { return {node.MapPostion().x, node.MapPostion().y, 0.0f}; }

// Without a map nothing counts as connected, so a line over a node takes the refused look.
bool NodesConnected(MapNode& from, MapNode& to) {
    MapManager* map = MapManager::Instance();
    return map != nullptr && map->CheckNodesHasConnection(from, to);
}

}  // namespace

void GameUIInputController::Awake() { selectingManager = SelectingManager::Instance(); }

void GameUIInputController::Start() {
    if (engine::Object* line = GetEngine().Instantiate(selectionVisualizationLinePrefab, &GetObject())) {
        spawnedLine = line->GetComponentInChildren<engine::LineRenderer>(true);
    }
    // ShowLine overwrites the renderer's colour and width, so the template's own look is
    // remembered here as the look of an accepted line.
    if (engine::LineRenderer* line = spawnedLine.Get()) {
        lineColor = line->color;
        lineWidth = line->width;
    }
    if (!selectionOverlayPrefab.empty()) {
        if (engine::Object* made = GetEngine().Instantiate(selectionOverlayPrefab, &GetObject())) {
            overlay = made->GetComponentInChildren<SelectionOverlay>(true);
        }
    }
    // The new line starts hidden, by way of the ordinary end of a drag.
    EndDrag(nullptr);
}

void GameUIInputController::OnEnable() {
    if (attached) return;
    // Awake may have found no manager, so the lookup is tried again before subscribing.
    if (!selectingManager) selectingManager = SelectingManager::Instance();
    if (SelectingManager* selecting = selectingManager.Get()) {
        subscriptions.Add<&GameUIInputController::OnMapNodePressed>(selecting->OnMapNodePressed, this);
        subscriptions.Add<&GameUIInputController::OnMapClick>(selecting->OnMapClick, this);
    }
    if (InputManager* input = InputManager::Instance()) {
        subscriptions.Add<&GameUIInputController::OnMouseLeftHold>(input->OnMouseLeftHold, this);
        subscriptions.Add<&GameUIInputController::OnMouseLeftUp>(input->OnMouseLeftUp, this);
        subscriptions.Add<&GameUIInputController::OnMouseRightUp>(input->OnMouseRightUp, this);
    }
    subscriptions.Add<&GameUIInputController::OnKeyDown>(GetEngine().GetInput().OnKeyDown, this);
    attached = true;
}

void GameUIInputController::OnDisable() {
    if (!attached) return;
    // While a node press is held, ending the drag leaves the map locked; EndPress then gives it
    // back. The pending digit target is dropped too, so enabling the object later does not send to
    // it.
    CancelDrag();
    EndPress();
    keyTarget.Clear();
    subscriptions.Clear();
    attached = false;
}

void GameUIInputController::OnMapNodePressed(MapNode& node) {
    // Whoever owns the node, and whatever happens to it while the press is held, the held
    // pointer does not pan the map.
    isNodePress = true;
    SetCameraMove(false);
    // Modifiers are read at the press, so letting go of Shift before the pointer is lifted does
    // not change what the release does.
    const engine::HeldModifiers& held = GetEngine().GetInput().Modifiers();
    pressHadModifier = held.shift || held.ctrl;
    pressedNode.Set(&node);
    longPressDone = false;
    hasLongPressOrigin = false;
    longPressHeldS = 0.0f;
    // A drag that runs keeps its node; one whose node left the map is over.
    if (firstSelectedNode.IsSet()) {
        // IsSet can hold while Get gives null, so both are checked. Returning here keeps a running
        // drag and its start node when another press arrives.
        if (firstSelectedNode.Get() != nullptr && firstSelectedNode.Id() != Constants::DEFAULT_ID) return;
        EndDrag(nullptr);
    }
    if (IsPlayersNode(node)) StartDrag(node);
}

void GameUIInputController::OnMapClick(engine::Vector3 worldPosition) {
    const engine::HeldModifiers& held = GetEngine().GetInput().Modifiers();
    if (!held.shift && !held.ctrl) return;
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) return;
    isBoxSelecting = true;
    // The corner is kept in window points, the space in which hold and release report the pointer,
    // so all corners can be compared directly.
    boxStart = camera->WorldToScreenPoint(worldPosition);
    SetCameraMove(false);
    if (SelectionOverlay* shown = overlay.Get()) shown->ShowBox(boxStart, boxStart);
}

void GameUIInputController::StartDrag(MapNode& node) {
    firstSelectedNode.Set(&node);
    const engine::Vector3 start = FlatPosition(node);
    // Both ends start on the node; the next hold event moves the far one.
    if (engine::LineRenderer* line = spawnedLine.Get()) ShowLine(*line, start, start, false);
    // One line for every other sender; made now, so following the pointer makes nothing.
    std::size_t others = 0;
    if (SelectingManager* selecting = selectingManager.Get(); selecting != nullptr && IsGroupDrag(node)) {
        for (MapNode* selected : selecting->SelectedNodes()) {
            if (selected != &node && IsPlayersNode(*selected)) ++others;
        }
    }
    // The pool grows and is reused by later drags. With four of the player's nodes selected and
    // one of them grabbed, others is 3; if one line exists already, two more are made. If making
    // one fails, the drag goes on with fewer lines, while the senders stay the same.
    while (groupLines.size() < others) {
        engine::Object* made = GetEngine().Instantiate(selectionVisualizationLinePrefab, &GetObject());
        if (made == nullptr) break;
        groupLines.emplace_back(made->GetComponentInChildren<engine::LineRenderer>(true));
    }
    // Ends the drag if the start node changes to another owner before the release.
    retakeWatched = node.OnRetake.Track<&GameUIInputController::OnFirstNodeRetake>(this);
}

// Read from the live selection at each call, so a selection changed during the drag also changes
// who sends. With three nodes selected, grabbing a fourth, unselected one gives false and only
// that one sends.
bool GameUIInputController::IsGroupDrag(const MapNode& first) const {
    const SelectingManager* selecting = selectingManager.Get();
    return selecting != nullptr && selecting->SelectedNodes().size() > 1 && selecting->IsNodeSelected(first);
}

MapNode* GameUIInputController::NodeAt(engine::Vector2 screenPosition) {
    SelectingManager* selecting = selectingManager.Get();
    if (selecting == nullptr) return nullptr;
    // The cast below relies on this type filter: the object behind a MapNodeVisualization is taken
    // to be its MapNode.
    ISelectable* hit = selecting->TryGetSelectableOfTypeAtPosition<MapNodeVisualization>(screenPosition);
    return hit != nullptr ? static_cast<MapNode*>(hit->GetSelectedObject()) : nullptr;
}

void GameUIInputController::ShowLine(engine::LineRenderer& line, const engine::Vector3& from, const engine::Vector3& to,
                                     bool refused) const {
    line.SetPosition(FIRST_POSITION_INDEX, from);
    line.SetPosition(SECOND_POSITION_INDEX, to);
    // Colour and width are set on each call because a reused line may still have the refused look
    // from its last use.
    line.color = refused ? refusedLineColor : lineColor;
    line.width = refused ? refusedLineWidth : lineWidth;
    line.GetObject().SetActive(true);
}

void GameUIInputController::FollowPointer(engine::Vector2 screenPosition) {
    MapNode* first = firstSelectedNode.Get();
    const engine::Camera* camera = MainCamera();
    if (first == nullptr || camera == nullptr) return;
    MapNode* target = NodeAt(screenPosition);
    // Back over the start node there is no target, so the line follows the pointer in the accepted
    // look.
    if (target == first) target = nullptr;
    // Over a node the line snaps to its centre.
    const engine::Vector3 world = camera->ScreenToWorldPoint(screenPosition);
    const engine::Vector3 end = target != nullptr ? FlatPosition(*target) : engine::Vector3{world.x, world.y, 0.0f};
    if (engine::LineRenderer* line = spawnedLine.Get()) {
        ShowLine(*line, FlatPosition(*first), end, target != nullptr && !NodesConnected(*first, *target));
    }
    // Counts the lines handed out in this pass, which makes it both the next free index and the
    // first one to hide. With three lines and two other senders it ends at 2, and the line at
    // index 2 is switched off.
    std::size_t used = 0;
    if (IsGroupDrag(*first)) {
        for (MapNode* sender : selectingManager->SelectedNodes()) {
            if (sender == first || !IsPlayersNode(*sender) || used >= groupLines.size()) continue;
            engine::LineRenderer* line = groupLines[used].Get();
            if (line == nullptr) continue;
            ++used;
            // A selected node that is itself the target is not marked as refused, just as
            // SendToTarget passes over it.
            const bool refused = target != nullptr && sender != target && !NodesConnected(*sender, *target);
            ShowLine(*line, FlatPosition(*sender), end, refused);
        }
    }
    for (std::size_t i = used; i < groupLines.size(); ++i) {
        if (engine::LineRenderer* line = groupLines[i].Get()) line->GetObject().SetActive(false);
    }
}

void GameUIInputController::OnMouseLeftHold(engine::Vector2 screenPosition) {
    if (isBoxSelecting) {
        if (SelectionOverlay* shown = overlay.Get()) shown->ShowBox(boxStart, screenPosition);
        return;
    }
    // Comes before the drag test, so a press whose drag was cancelled with Escape can still become
    // a long press.
    if (isNodePress) CheckLongPress(screenPosition);
    if (!firstSelectedNode.IsSet()) return;
    if (firstSelectedNode.Get() == nullptr) {
        EndDrag(nullptr);
        return;
    }
    FollowPointer(screenPosition);
}

// Touch has no Shift: one finger held still on one of the player's nodes adds it to the
// selection or takes it out. The mouse keeps Shift and Ctrl, so a slow drag is never mistaken.
void GameUIInputController::CheckLongPress(engine::Vector2 screenPosition) {
    // longPressDone means the press is settled, whether it toggled the node, moved too far or was
    // on a node that is not the player's. A press therefore toggles at most once.
    if (longPressDone || GetEngine().GetInput().TouchCount() != 1) return;
    MapNode* node = pressedNode.Get();
    if (node == nullptr || !IsPlayersNode(*node)) {
        longPressDone = true;
        return;
    }
    // The first hold event only fixes the origin; time is added from the next one on.
    if (!hasLongPressOrigin) {
        hasLongPressOrigin = true;
        longPressOrigin = screenPosition;
        return;
    }
    const engine::Vector2 moved = screenPosition - longPressOrigin;
    // Compares squares to avoid a root: a move of (10, 10) gives 200, below 256, and still counts
    // as held, while (12, 12) gives 288 and settles the press as a drag. The distance is from the
    // origin, so slow drift adds up.
    if (moved.x * moved.x + moved.y * moved.y > LONG_PRESS_SLOP_PX * LONG_PRESS_SLOP_PX) {
        longPressDone = true;
        return;
    }
    // Unscaled time keeps the wait the same when the game's time scale changes.
    longPressHeldS += GetEngine().GetTime().unscaledDeltaTime;
    if (longPressHeldS < LONG_PRESS_S) return;
    longPressDone = true;
    // The press counts as a modified one from now on: its release keeps the selection.
    pressHadModifier = true;
    if (SelectingManager* selecting = selectingManager.Get()) selecting->ToggleNodeInSelection(*node);
}

void GameUIInputController::OnMouseLeftUp(engine::Vector2 screenPosition) {
    if (isBoxSelecting) {
        SelectInBox(boxStart, screenPosition);
        isBoxSelecting = false;
        if (SelectionOverlay* shown = overlay.Get()) shown->HideBox();
    }
    MapNode* first = firstSelectedNode.Get();
    SelectingManager* selecting = selectingManager.Get();
    if (firstSelectedNode.IsSet() && first != nullptr && selecting != nullptr) {
        // Taken before anything is sent or selected, so the choices below go by the selection as
        // it was at the release.
        const bool groupDrag = IsGroupDrag(*first);
        MapNode* second = NodeAt(screenPosition);
        // Without a modifier, a lone sender lifted over empty map is selected just as if it had
        // been clicked, and a release on the start node selects it alone even out of a group. With
        // a modifier the selection is left as it is.
        if (second != nullptr && second != first) {
            secondSelectedNode.Set(second);
            // The send has to come before any change of selection, because SendToTarget takes the
            // group's senders from it. Zero means that no sender had a connection to the target.
            if (SendToTarget(first, *second) == 0) ShowRefusalNote(*second);
            // A single sender hands the selection to the target; a group stays for the next send.
            if (!groupDrag && !pressHadModifier) selecting->NotifyMapNodeSelected(*second);
        } else if (!pressHadModifier && (second == first || !groupDrag)) {
            // A click on one node returns to it alone; a group dragged nowhere stays.
            selecting->NotifyMapNodeSelected(*first);
        }
    }
    // Tests IsSet and not first, so a drag whose start node is gone is cleaned up as well. The
    // node press is still marked here, which leaves unlocking the map to EndPress.
    if (firstSelectedNode.IsSet()) EndDrag(first);
    EndPress();
}

int GameUIInputController::SendToTarget(MapNode* first, MapNode& target) {
    MapManager* map = MapManager::Instance();
    SelectingManager* selecting = selectingManager.Get();
    if (map == nullptr) return 0;
    int connected = 0;
    const auto send = [&](MapNode& sender) {
        // The target may be part of the selection and must not send to itself. Selected nodes that
        // are no longer the player's are passed over too.
        if (&sender == &target || !IsPlayersNode(sender) || !map->CheckNodesHasConnection(sender, target)) return;
        map->SendChargeBetweenNodesWithFactor(sender, target);
        ++connected;
    };
    if (first != nullptr) send(*first);
    // A drag from a single node ignores the rest of the selection; a null first, as from a digit
    // key, always goes on to the selected nodes.
    if (selecting == nullptr || (first != nullptr && !IsGroupDrag(*first))) return connected;
    for (MapNode* sender : selecting->SelectedNodes()) {
        // The start node has already sent above; without this test it would send twice.
        if (sender != first) send(*sender);
    }
    return connected;
}

void GameUIInputController::ShowRefusalNote(const MapNode& target) {
    SelectionOverlay* shown = overlay.Get();
    const engine::Camera* camera = MainCamera();
    if (shown == nullptr || camera == nullptr) return;
    const engine::Vector3& centre = target.MapPostion();
    // The offset is added in world units before the conversion, so the note stays at the circle's
    // edge at any zoom.
    const float top = centre.y + MapNodeVisualization::DEFAULT_SELECTION_RADIUS;
    shown->ShowNote(NOT_CONNECTED_KEY, camera->WorldToScreenPoint({centre.x, top, centre.z}));
}

void GameUIInputController::SelectInBox(engine::Vector2 from, engine::Vector2 to) {
    SelectingManager* selecting = selectingManager.Get();
    const MapManager* map = MapManager::Instance();
    const engine::Camera* camera = MainCamera();
    if (selecting == nullptr || map == nullptr || camera == nullptr) return;
    // The box may be drawn in any direction: from (300, 200) to (100, 50) gives left 100, right
    // 300, top 50 and bottom 200.
    const float left = std::min(from.x, to.x);
    const float right = std::max(from.x, to.x);
    const float top = std::min(from.y, to.y);
    const float bottom = std::max(from.y, to.y);
    for (const auto& node : map->MapNodesCollection()) {
        if (!IsPlayersNode(*node)) continue;
        const engine::Vector2 at = camera->WorldToScreenPoint(node->MapPostion());
        // Only the node's centre is tested, with the box's edges included; a circle that merely
        // overlaps the box is not added. Nodes selected earlier stay selected.
        if (at.x >= left && at.x <= right && at.y >= top && at.y <= bottom) selecting->AddNodeToSelection(*node);
    }
}

void GameUIInputController::OnMouseRightUp(engine::Vector2 screenPosition) {
    static_cast<void>(screenPosition);
    CancelDrag();
}

void GameUIInputController::OnFirstNodeRetake(MapNode& node) {
    // A retake that leaves the node with the player lets the drag go on.
    if (!IsPlayersNode(node)) EndDrag(&node);
}

// Leaves isNodePress set, so the map stays locked until the button is lifted. That later release
// finds no start node and neither sends nor selects.
void GameUIInputController::CancelDrag() {
    if (firstSelectedNode.IsSet()) EndDrag(firstSelectedNode.Get());
    if (isBoxSelecting) {
        isBoxSelecting = false;
        if (SelectionOverlay* shown = overlay.Get()) shown->HideBox();
        // A box started on empty map; the held pointer may pan again.
        if (!isNodePress) SetCameraMove(true);
    }
}

void GameUIInputController::EndDrag(MapNode* node) {
    static_cast<void>(node);
    firstSelectedNode.Clear();
    secondSelectedNode.Clear();
    // Stops listening to the node the drag watched, whichever node the end was reported with.
    retakeWatched.Reset();
    // The press that started on a node still holds the map until it is released.
    if (!isNodePress && !isBoxSelecting) SetCameraMove(true);
    if (engine::LineRenderer* line = spawnedLine.Get()) {
        line->SetPosition(FIRST_POSITION_INDEX, {});
        line->SetPosition(SECOND_POSITION_INDEX, {});
        line->GetObject().SetActive(false);
    }
    // The extra lines are hidden, not destroyed, so the next group drag can reuse them.
    for (engine::Ref<engine::LineRenderer>& extra : groupLines) {
        if (engine::LineRenderer* line = extra.Get()) line->GetObject().SetActive(false);
    }
}

// The long-press fields keep their values; they are read only while a node press is held, and the
// next press resets them.
void GameUIInputController::EndPress() {
    const bool heldMap = isNodePress || isBoxSelecting;
    isNodePress = false;
    isBoxSelecting = false;
    pressHadModifier = false;
    pressedNode.Clear();
    if (heldMap) SetCameraMove(true);
}

void GameUIInputController::OnKeyDown(const engine::KeyPress& key) {
    // Handled before the Alt and manager checks, so Escape cancels in either case.
    if (key.key == engine::KeyCode::Escape) {
        CancelDrag();
        return;
    }
    if (key.alt) return;
    SelectingManager* selecting = selectingManager.Get();
    if (selecting == nullptr) return;
    if (key.key == engine::KeyCode::A) {
        selecting->SelectAllPlayerNodes();
        return;
    }
    const bool digit = key.key == engine::KeyCode::Digit1 || key.key == engine::KeyCode::Digit2 ||
                       key.key == engine::KeyCode::Digit3 || key.key == engine::KeyCode::Digit4 ||
                       key.key == engine::KeyCode::Digit5;
    // While a press, box or drag runs, digits set no target here, so a key send cannot cut into a
    // gesture.
    if (!digit || key.ctrl || isNodePress || isBoxSelecting || IsDragging()) return;
    const engine::Vector2 pointer = GetEngine().GetInput().MousePosition();
    if (selecting->IsPointerOverUI(pointer)) return;
    keyTarget.Set(NodeAt(pointer));
}

// The share selector hears the same digit in this frame's input, in whichever order; the send
// waits for this frame's update so that it carries the share the digit chose.
void GameUIInputController::Update() {
    if (!keyTarget.IsSet()) return;
    MapNode* target = keyTarget.Get();
    // Cleared before the send, so one key press sends once. If the node has gone since the key was
    // pressed, the request is dropped.
    keyTarget.Clear();
    if (target != nullptr) SendToTarget(nullptr, *target);
}

// Looking the main camera up walks every object, so the drag keeps the one it found while it
// stays the main one.
const engine::Camera* GameUIInputController::MainCamera() {
    const engine::Camera* camera = mainCamera.Get();
    // A camera that is gone, switched off or no longer the main one is looked up again. The result
    // can still be null, which callers check.
    if (camera == nullptr || !camera->isMain || !camera->IsActiveAndEnabled()) {
        mainCamera = engine::Camera::Main();
        camera = mainCamera.Get();
    }
    return camera;
}

void GameUIInputController::SetCameraMove(bool isEnabled) const {
    if (CameraManager* camera = CameraManager::Instance()) camera->SetIsCameraMove(isEnabled);
}
