#pragma once

// Something the player can select by touching it; the selection manager asks what it is and
// for the model object behind it.
class ISelectable {
public:
    enum class SelectedType { MAP_NODE };
    // The overlap layer of the circles through which a point on the map finds a selectable.
    static constexpr int SELECTABLE_LAYER = 1;

    virtual ~ISelectable() = default;
    virtual SelectedType GetSelectedType() const = 0;
    // The model object, of the kind GetSelectedType names (a MapNode for MAP_NODE).
    virtual void* GetSelectedObject() const = 0;
};
