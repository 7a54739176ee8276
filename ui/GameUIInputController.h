#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Behaviour.h"
#include "ui/TrackedMapNode.h"

namespace engine {
class Camera;
class LineRenderer;
struct KeyPress;
}  // namespace engine
class InputManager;
class MapNode;
class SelectingManager;

// Drag to send: a press on one of the player's nodes starts a drag with a line from the node to
// the finger; lifting the finger over another node sends that node the selector's share of the
// first node's charge and selects it. Lifting elsewhere, Esc, a right click or the first node
// being taken ends the drag without sending. While a drag runs the camera does not pan.
class GameUIInputController : public engine::Behaviour {
public:
    static constexpr int FIRST_POSITION_INDEX = 0;
    static constexpr int SECOND_POSITION_INDEX = 1;

    // The template of the drag line, made under this object on its first frame.
    std::string selectionVisualizationLinePrefab;
    const std::string& SelectionVisualizationLinePrefab() const { return selectionVisualizationLinePrefab; }

    // The node the drag started from while it runs, else none.
    MapNode* FirstSelectedNode() const { return firstSelectedNode.Get(); }
    MapNode* SecondSelectedNode() const { return secondSelectedNode.Get(); }
    engine::LineRenderer* SpawnedSelectionLineVisualization() const { return spawnedLine.Get(); }
    SelectingManager* SelectingManagerInstance() const { return selectingManager.Get(); }
    bool IsDragging() const { return firstSelectedNode.IsSet(); }

    void OnMapNodeSelected(MapNode& node);
    void OnMapNodeDeselected(MapNode& node);
    void OnMouseLeftHold(engine::Vector2 screenPosition);
    void OnMouseLeftUp(engine::Vector2 screenPosition);
    void OnMouseRightUp(engine::Vector2 screenPosition);
    void OnFirstNodeRetake(MapNode& node);
    // Ends a running drag without sending.
    void CancelDrag();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EndDrag(MapNode* node);
    void OnKeyDown(const engine::KeyPress& key);
    void SetCameraMove(bool isEnabled) const;
    const engine::Camera* MainCamera();

    TrackedMapNode firstSelectedNode;
    TrackedMapNode secondSelectedNode;
    engine::Ref<engine::LineRenderer> spawnedLine;
    engine::Ref<SelectingManager> selectingManager;
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::Camera> mainCamera;
    // The node whose OnRetake this listens to.
    TrackedMapNode retakeWatched;
    bool attached = false;
};
