#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "ui/battle/TrackedMapNode.h"

namespace engine {
class Camera;
class LineRenderer;
struct KeyPress;
}  // namespace engine
class MapNode;
class SelectingManager;
class SelectionOverlay;

// The battle's pointer gestures on the map.
//
// Drag to send: a press on one of the player's nodes starts a drag with a line from the node to
// the pointer (one from every sender); lifting the pointer over another node sends it the
// selector's share of every sender's charge. The senders are the selected nodes of the player
// when the drag starts on one of them, else the start node alone. Over a node the line ends at
// the node's centre, and a sender that has no connection to it draws its line in the refused
// look; a release over a node no sender reaches shows a short note. Lifting elsewhere, Esc, a
// right click or the start node being taken ends the drag without sending.
//
// A press that starts on a node, whoever owns it, never pans the map until it is released.
// A plain click on one of the player's nodes selects it alone; a long press with one finger
// adds it to the selection or takes it out. Shift (or Ctrl) + drag on empty map spans a box
// that adds the player's nodes inside it. A (or Ctrl+A) selects all the player's nodes. A
// digit over a node that a selected node reaches sends the share the digit chooses to it.
class GameUIInputController : public engine::Behaviour {
public:
    static constexpr int FIRST_POSITION_INDEX = 0;
    static constexpr int SECOND_POSITION_INDEX = 1;
    // A finger held this long on one of the player's nodes, moving less than the slop, toggles it.
    static constexpr float LONG_PRESS_S = 0.6f;
    static constexpr float LONG_PRESS_SLOP_PX = 16.0f;
    static constexpr const char* NOT_CONNECTED_KEY = "GUI_BATTLE_NOT_CONNECTED";

    // The template of the drag line, made under this object on its first frame.
    std::string selectionVisualizationLinePrefab;
    const std::string& SelectionVisualizationLinePrefab() const { return selectionVisualizationLinePrefab; }
    // The template of the box and note overlay, made under this object on its first frame.
    std::string selectionOverlayPrefab;
    // The look of a line whose sender cannot reach the node under the pointer.
    engine::Color refusedLineColor = engine::Color::White();
    float refusedLineWidth = 0.08f;

    // The node the drag started from while it runs, else none.
    MapNode* FirstSelectedNode() const { return firstSelectedNode.Get(); }
    MapNode* SecondSelectedNode() const { return secondSelectedNode.Get(); }
    engine::LineRenderer* SpawnedSelectionLineVisualization() const { return spawnedLine.Get(); }
    // The lines of the other senders of a group drag; only the first ones shown are in use.
    const std::vector<engine::Ref<engine::LineRenderer>>& GroupLines() const { return groupLines; }
    SelectionOverlay* Overlay() const { return overlay.Get(); }
    SelectingManager* SelectingManagerInstance() const { return selectingManager.Get(); }
    bool IsDragging() const { return firstSelectedNode.IsSet(); }
    bool IsBoxSelecting() const { return isBoxSelecting; }

    void OnMapNodePressed(MapNode& node);
    void OnMapClick(engine::Vector3 worldPosition);
    void OnMouseLeftHold(engine::Vector2 screenPosition);
    void OnMouseLeftUp(engine::Vector2 screenPosition);
    void OnMouseRightUp(engine::Vector2 screenPosition);
    void OnFirstNodeRetake(MapNode& node);
    // Ends a running drag or box without sending or selecting.
    void CancelDrag();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Sends a digit's share once the share selector has taken the digit.
    void Update() override;

private:
    void StartDrag(MapNode& node);
    void EndDrag(MapNode* node);
    void EndPress();
    void OnKeyDown(const engine::KeyPress& key);
    void SetCameraMove(bool isEnabled) const;
    const engine::Camera* MainCamera();
    // The node whose circle is under the window point, or none.
    MapNode* NodeAt(engine::Vector2 screenPosition);
    bool IsGroupDrag(const MapNode& first) const;
    void FollowPointer(engine::Vector2 screenPosition);
    void CheckLongPress(engine::Vector2 screenPosition);
    void SelectInBox(engine::Vector2 from, engine::Vector2 to);
    // Sends from first (when not none) or else every selected node of the player; how many
    // had a connection to the target.
    int SendToTarget(MapNode* first, MapNode& target);
    // The refusal's note just above the node, wherever on it the pointer let go.
    void ShowRefusalNote(const MapNode& target);
    void ShowLine(engine::LineRenderer& line, const engine::Vector3& from, const engine::Vector3& to,
                  bool refused) const;

    TrackedMapNode firstSelectedNode;
    TrackedMapNode secondSelectedNode;
    engine::Ref<engine::LineRenderer> spawnedLine;
    std::vector<engine::Ref<engine::LineRenderer>> groupLines;
    engine::Ref<SelectionOverlay> overlay;
    engine::Ref<SelectingManager> selectingManager;
    engine::Ref<engine::Camera> mainCamera;
    // Listens to OnRetake of the node the drag started on.
    engine::Subscription retakeWatched;
    engine::SubscriptionList subscriptions;
    engine::Color lineColor{};
    float lineWidth = 0.1f;

    // A press that began on a node is held: the map does not pan until it ends.
    bool isNodePress = false;
    bool pressHadModifier = false;
    TrackedMapNode pressedNode;
    bool longPressDone = false;
    bool hasLongPressOrigin = false;
    engine::Vector2 longPressOrigin{};
    float longPressHeldS = 0.0f;

    bool isBoxSelecting = false;
    engine::Vector2 boxStart{};

    // The node a digit was pressed over, sent to on the next frame.
    TrackedMapNode keyTarget;
    bool attached = false;
};
