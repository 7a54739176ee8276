#pragma once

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
}

// Turns a press into a selection: a press over an interface element is left to the interface,
// a press over a selectable's circle selects what it stands for, a press on empty map is
// reported with its world point. The selected node stays until another one is selected, a
// node leaves the map or content is unloaded.
class SelectingManager : public ManagerSingletonBase<SelectingManager>, public SaveLoadSystem::IContentLoadable {
public:
    static constexpr std::string_view kTypeName = "SelectingManager";

    SelectingManager();

    // A press hit no selectable and no interface element; the world point under it.
    engine::Event<engine::Vector3> OnMapClick;
    engine::Event<MapNode&> OnMapNodeSelected;
    // Declared for the interface; this manager never raises it.
    engine::Event<MapNode&> OnMapNodeDeselected;

    // None at start.
    MapNode* LastSelectedNode() const { return lastSelectedNode; }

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
    // Makes node the selected node: the previous one's highlight goes off, node's goes on.
    void NotifyMapNodeSelected(MapNode& node);

    void OnMapNodeDeletedHandler();

private:
    MapNode* lastSelectedNode = nullptr;
    // The scene's event system, looked up again once it is gone or switched off: the camera
    // asks about the interface every frame of a drag.
    engine::EventSystem* FindEventSystem() const;

    // Kept between presses so a hit test allocates nothing once warm.
    std::vector<engine::CircleShape*> hits;
    mutable engine::Ref<engine::EventSystem> cachedEventSystem;
};
