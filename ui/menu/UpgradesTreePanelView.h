#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/IPointerHandler.h"
#include "ui/framework/UIView.h"

namespace engine {
class LineRenderer;
class RectTransform;
}  // namespace engine
namespace TechnologyTree {
class UpgradeNode;
}

namespace UpgradesGUI {

class UpgradeInfoBox;
class UpgradeVisualizationContainer;
class UpgradeVisualizationElement;

// The technology tree as rows of upgrades, one row per generation, with a line from each
// parent to each child. The rows stack from the top of technologyTreeContent in the order of
// SpawnedContainers, whose first row is the one made last: the roots stand at the bottom and
// the tree grows upward. A tree larger than its viewport (technologyTreeContent's parent) scrolls
// with the mouse wheel over it and by dragging, with the mouse or a finger, from anywhere in it;
// at first it shows its bottom. Rows wholly outside the viewport are switched off.
class UpgradesTreePanelView : public UIView, public engine::IPointerHandler {
public:
    // How far a press moves before it becomes a drag (and an upgrade's hold stops).
    static constexpr float kDragThreshold = 14.0f;

    struct SpawnedLine {
        engine::LineRenderer* line = nullptr;
        int parentId = -1;
        int childId = -1;
    };

    std::string normalUpgradePrefab;
    std::string specialUpgradePrefab;
    std::string containerPrefab;
    // Template of a line between two upgrades.
    std::string connectionRenderer;
    UpgradeInfoBox* infoBox = nullptr;
    engine::RectTransform* technologyTreeContent = nullptr;
    // Holds the lines; its first child place keeps them behind the rows.
    engine::RectTransform* connecionsContent = nullptr;

    float rowHeight = 200.0f;
    float elementSpacing = 70.0f;
    float contentPadding = 60.0f;
    float wheelStep = 120.0f;
    // Lines from an owned parent are lit; the others stay dim.
    engine::Color lineColor;
    engine::Color ownedLineColor;

    std::map<int, UpgradeVisualizationElement*> SpawnedUpgradesCollection;
    // The top row first.
    std::vector<UpgradeVisualizationContainer*> SpawnedContainers;
    std::vector<SpawnedLine> SpawnedLinesCollection;

    void AttachEvents() override;
    void DettachEvents() override;

    // A new, empty row, put before the earlier ones.
    UpgradeVisualizationContainer* SpawnContainer();
    // An element for the upgrade at the end of the row, registered under its id; none when the
    // template is missing or the id has an element already.
    UpgradeVisualizationElement* SpawnUpgrade(const TechnologyTree::UpgradeNode& upgrade,
                                              UpgradeVisualizationContainer& row, const std::string& iconSprite);
    UpgradeVisualizationElement* GetElement(int upgradeId) const;
    engine::LineRenderer* DrawConnection(const UpgradeVisualizationElement& parent,
                                         const UpgradeVisualizationElement& child);
    // An element's centre relative to the centre of technologyTreeContent (reference pixels, y
    // down): its row's position plus its own.
    engine::Vector2 ElementPosition(const UpgradeVisualizationElement& element) const;
    // Destroys every element, row and line and hides the info box.
    void ClearTree();
    // Places rows and elements and clamps the scroll.
    void Layout();
    // Recolours the lines that leave the element.
    void OnElementStateChanged(const UpgradeVisualizationElement& element);

    // Reference pixels the tree is moved by: x to the right, y down (0 shows the bottom).
    engine::Vector2 ScrollOffset() const { return scrollOffset_; }
    engine::Vector2 MaxScrollOffset() const;
    void SetScrollOffset(engine::Vector2 offset);
    void OnMouseWheel(float notches);
    // A press in the tree; `pressed` is the upgrade under it, if any.
    void BeginDrag(const engine::PointerEventData& data, UpgradeVisualizationElement* pressed);
    void Drag(const engine::PointerEventData& data);
    void EndDrag();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerDrag(const engine::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    const engine::RectTransform* Viewport() const;
    engine::Vector2 ContentSize() const;
    void PlaceContent();
    void ColorLine(const SpawnedLine& line);

    engine::Vector2 scrollOffset_{};
    bool wheelAttached_ = false;
    bool dragging_ = false;
    bool dragMoved_ = false;
    engine::Vector2 pressPosition_{};
    engine::Vector2 lastDragPosition_{};
    engine::Ref<UpgradeVisualizationElement> pressedElement_;
    // Everything spawned, to be destroyed even when the collections point at what has gone.
    std::vector<engine::Ref<engine::Object>> spawnedObjects_;
};

}  // namespace UpgradesGUI
