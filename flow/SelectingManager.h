#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/IContentLoadable.h"
#include "common/ManagerSingletonBase.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "flow/ISelectable.h"

class MapNode;

namespace engine {
class CircleShape;
class EventSystem;
}  // namespace engine

// Turns a press into a selection: a press over an interface element is left to the interface,
// a press over a selectable's circle selects what it stands for, a press on empty map is
// reported with its world point. The selected node stays until another one is selected, a
// node leaves the map or content is unloaded.
//
// Several of the player's nodes can be selected at once (each highlighted); the last one
// selected is the one the mode panel shows. A press with Shift or Ctrl held adds one of the
// player's nodes or takes it out again (the last one stays). A plain press on one of the
// player's nodes starts a gesture the drag controller finishes, so the selection is left as it
// is until the release; a plain press on any other node selects it alone. A group loses the
// nodes that leave the map or the player.
class SelectingManager : public ManagerSingletonBase<SelectingManager>, public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "SelectingManager";

    SelectingManager();

    // A press hit no selectable and no interface element; the world point under it.
    engine::Event<engine::Vector3> OnMapClick;
    engine::Event<MapNode&> OnMapNodeSelected;
    // Declared for the interface; this manager never raises it.
    engine::Event<MapNode&> OnMapNodeDeselected;
    // Every press on a node (not over the interface), after the selection change it made.
    engine::Event<MapNode&> OnMapNodePressed;

    // None at start.
    MapNode* LastSelectedNode() const { return lastSelectedNode; }
    // Every highlighted node; LastSelectedNode is among them.
    const std::vector<MapNode*>& SelectedNodes() const { return selectedNodes; }
    bool IsNodeSelected(const MapNode& node) const;

    // Subscribes the press handler to the input manager and the node-deleted handler to the map.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadContent() override {}
    void UnloadContent() override;

    void HandleMouseLeftClick(engine::Vector2 position);
    // The selectable whose circle holds the world point under the screen position (the first
    // added when several do), or none; none without a main camera.
    ISelectable* TryGetSelectableObjectAtPosition(engine::Vector2 position);
    // The same, only when the selectable is a T.
    template <class T>
    ISelectable* TryGetSelectableOfTypeAtPosition(engine::Vector2 position) {
        ISelectable* selectable = TryGetSelectableObjectAtPosition(position);
        return dynamic_cast<T*>(selectable) != nullptr ? selectable : nullptr;
    }
    // Whether an interface rectangle lies under the window position; false without an
    // EventSystem.
    bool IsPointerOverUI(engine::Vector2 screenPosition) const;
    // Makes node the selected node, alone: every other highlight goes off, node's goes on.
    void NotifyMapNodeSelected(MapNode& node);
    // Adds one of the player's nodes to the selection, or takes it out when it is in already
    // and not the only one. Nodes of other owners are left alone.
    void ToggleNodeInSelection(MapNode& node);
    // Adds one of the player's nodes; a selected node of another owner leaves the selection.
    void AddNodeToSelection(MapNode& node);
    // Selects every node of the player on the map; the selected node stays the last one when
    // it is the player's.
    void SelectAllPlayerNodes();

    void OnMapNodeDeletedHandler();

protected:
    // Drops from a group the nodes that changed owner or left the map.
    void Update() override;

private:
    static bool IsPlayerNode(const MapNode& node);
    bool IsOnMap(const MapNode* node, int nodeId) const;
    void RemoveFromSelection(std::size_t index);
    // Whether node joined; raises nothing.
    bool AddWithoutNotice(MapNode& node);
    // Makes node the one the mode panel shows, keeping the rest of the selection.
    void MakeCurrent(MapNode& node);
    // Forgets every selected node, highlights left as they are (their drawings may be gone).
    void ForgetSelection();

    MapNode* lastSelectedNode = nullptr;
    // Kept with their ids: a node that left the map is not touched again.
    std::vector<MapNode*> selectedNodes;
    std::vector<int> selectedIds;
    // The scene's event system, looked up again once it is gone or switched off: the camera
    // asks about the interface every frame of a drag.
    engine::EventSystem* FindEventSystem() const;

    // Kept between presses so a hit test allocates nothing once warm.
    std::vector<engine::CircleShape*> hits;
    mutable engine::Ref<engine::EventSystem> cachedEventSystem;
};
