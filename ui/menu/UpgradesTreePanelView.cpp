/*
 * Spawns, places, scrolls and colours the objects of the upgrade tree. Spawning only records rows
 * and elements in the collections; Layout then turns these into positions, and DrawConnection
 * reads those positions, so it must come after the last Layout that moves a row. Wheel and drag
 * both end in SetScrollOffset, which clamps the offset and has PlaceContent move the content and
 * switch rows on or off. ContentSize is worked out anew from the rows at each use, so scroll
 * limits, row positions and line ends all rest on the same measure.
 */
#include "ui/menu/UpgradesTreePanelView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "progression/UpgradeNode.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationContainer.h"
#include "ui/menu/UpgradeVisualizationElement.h"

namespace UpgradesGUI {

namespace {

float TreeElementWidth(const UpgradeVisualizationElement* element) {
    const auto* rect = element->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->sizeDelta.x : 0.0f;
}

float TreeRowWidth(const UpgradeVisualizationContainer& row, float spacing) {
    float width = 0.0f;
    for (const UpgradeVisualizationElement* element : row.Elements()) width += TreeElementWidth(element);
    // Gaps lie only between elements: three of width 100 with spacing 70 give 300 + 140 = 440. The
    // check also keeps an empty row from computing size() - 1, which would wrap around to a huge
    // number.
    if (row.Elements().size() > 1) width += spacing * static_cast<float>(row.Elements().size() - 1);
    return width;
}

}  // namespace

void UpgradesTreePanelView::AttachEvents() {
    // The flag stops a repeated call from subscribing twice, which would scroll two steps for each
    // notch.
    if (!wheelAttached_) {
        subscriptions.Add<&UpgradesTreePanelView::OnMouseWheel>(GetEngine().GetInput().OnMouseWheel, this);
        wheelAttached_ = true;
    }
}

void UpgradesTreePanelView::DettachEvents() {
    subscriptions.Clear();
    wheelAttached_ = false;
    // A drag under way ends here, so later drag events do nothing until a new press.
    dragging_ = false;
}

void UpgradesTreePanelView::OnDestroy() {
    DettachEvents();
    UIView::OnDestroy();
}

UpgradeVisualizationContainer* UpgradesTreePanelView::SpawnContainer() {
    if (technologyTreeContent == nullptr) {
        engine::Debug::LogError("UpgradesTreePanelView: there is no content for the rows of the tree");
        return nullptr;
    }
    engine::Object* created = GetEngine().Instantiate(containerPrefab, &technologyTreeContent->GetObject());
    auto* row = created != nullptr ? created->GetComponent<UpgradeVisualizationContainer>() : nullptr;
    if (row == nullptr) {
        engine::Debug::LogError(fmt::format(
            "UpgradesTreePanelView: the row template \"{}\" has no UpgradeVisualizationContainer", containerPrefab));
        // An object without the row component is destroyed at once, as it is not yet in
        // spawnedObjects_ and ClearTree would not find it.
        if (created != nullptr) GetEngine().Destroy(created);
        return nullptr;
    }
    // Inserting at the front gives the newest generation index 0, the top place in Layout. After
    // three generations the order is third, second, roots.
    SpawnedContainers.insert(SpawnedContainers.begin(), row);
    spawnedObjects_.emplace_back(created);
    return row;
}

UpgradeVisualizationElement* UpgradesTreePanelView::SpawnUpgrade(const TechnologyTree::UpgradeNode& upgrade,
                                                                 UpgradeVisualizationContainer& row,
                                                                 const std::string& iconSprite) {
    // The first element of an id stays; a second request changes nothing and spawns nothing.
    if (SpawnedUpgradesCollection.contains(upgrade.UpgradeId())) return nullptr;
    const std::string& prefab =
        upgrade.CurrentType() == TechnologyTree::UpgradeType::SPECIAL ? specialUpgradePrefab : normalUpgradePrefab;
    engine::Object* parent = row.content != nullptr ? &row.content->GetObject() : &row.GetObject();
    engine::Object* created = GetEngine().Instantiate(prefab, parent);
    auto* element = created != nullptr ? created->GetComponent<UpgradeVisualizationElement>() : nullptr;
    if (element == nullptr) {
        engine::Debug::LogError(fmt::format(
            "UpgradesTreePanelView: the upgrade template \"{}\" has no UpgradeVisualizationElement", prefab));
        if (created != nullptr) GetEngine().Destroy(created);
        return nullptr;
    }
    // The element gets its upgrade before it joins the row and the map, so whoever finds it there
    // finds its node set.
    element->SetInfo(upgrade, this, iconSprite);
    row.AddElement(element);
    SpawnedUpgradesCollection.emplace(upgrade.UpgradeId(), element);
    spawnedObjects_.emplace_back(created);
    return element;
}

UpgradeVisualizationElement* UpgradesTreePanelView::GetElement(int upgradeId) const {
    const auto found = SpawnedUpgradesCollection.find(upgradeId);
    return found != SpawnedUpgradesCollection.end() ? found->second : nullptr;
}

engine::LineRenderer* UpgradesTreePanelView::DrawConnection(const UpgradeVisualizationElement& parent,
                                                            const UpgradeVisualizationElement& child) {
    if (connecionsContent == nullptr || parent.CurrentUpgradeNode() == nullptr ||
        child.CurrentUpgradeNode() == nullptr) {
        return nullptr;
    }
    engine::Object* created = GetEngine().Instantiate(connectionRenderer, &connecionsContent->GetObject());
    auto* line = created != nullptr ? created->GetComponent<engine::LineRenderer>() : nullptr;
    if (line == nullptr) {
        engine::Debug::LogError(
            fmt::format("UpgradesTreePanelView: the line template \"{}\" has no LineRenderer", connectionRenderer));
        if (created != nullptr) GetEngine().Destroy(created);
        return nullptr;
    }
    created->GetTransform().SetPosition({});
    created->GetTransform().SetLocalPosition({});
    // The end points are read once and Layout does not update them. A row added later would change
    // the content's height and leave existing lines out of place.
    const engine::Vector2 from = ElementPosition(parent);
    const engine::Vector2 to = ElementPosition(child);
    line->SetPosition(0, {from.x, from.y, 0.0f});
    line->SetPosition(1, {to.x, to.y, 0.0f});
    SpawnedLine spawned{line, parent.CurrentUpgradeNode()->UpgradeId(), child.CurrentUpgradeNode()->UpgradeId()};
    // The line needs its colour now: if the parent became owned before this line existed,
    // OnElementStateChanged had no line to recolour.
    ColorLine(spawned);
    SpawnedLinesCollection.push_back(spawned);
    spawnedObjects_.emplace_back(created);
    return line;
}

engine::Vector2 UpgradesTreePanelView::ElementPosition(const UpgradeVisualizationElement& element) const {
    engine::Vector2 position{};
    if (const auto* rect = element.GetComponent<engine::RectTransform>()) position = rect->anchoredPosition;
    // The element sits in its row's content, which lies over the row; rows hang from the
    // content's top edge.
    for (const engine::Object* up = element.GetObject().Parent(); up != nullptr; up = up->Parent()) {
        // The walk up the parents stops at the content, so nothing above the tree is ever added
        // in.
        if (technologyTreeContent != nullptr && up == &technologyTreeContent->GetObject()) break;
        const auto* row = up->GetComponent<UpgradeVisualizationContainer>();
        if (row == nullptr) continue;
        if (const auto* rect = row->GetComponent<engine::RectTransform>()) {
            position = position + rect->anchoredPosition;
            // Turns the row's distance from the content's top edge into one from its centre. With
            // three rows of 200 and padding 60 the content is 720 high; the bottom row lies at
            // 560, which becomes 560 - 360 = 200. The x needs no such step, as rows are anchored
            // at the middle.
            position.y -= ContentSize().y * 0.5f;
        }
        break;
    }
    return position;
}

void UpgradesTreePanelView::ClearTree() {
    // Goes by the refs rather than the collections, so an object that has already gone is skipped.
    for (const engine::Ref<engine::Object>& spawned : spawnedObjects_) {
        if (engine::Object* object = spawned.Get()) GetEngine().Destroy(object);
    }
    spawnedObjects_.clear();
    SpawnedLinesCollection.clear();
    SpawnedContainers.clear();
    SpawnedUpgradesCollection.clear();
    pressedElement_.Reset();
    dragging_ = false;
    scrollOffset_ = {};
    if (infoBox != nullptr) infoBox->Hide();
    // Must follow the clearing of SpawnedContainers, because PlaceContent measures and switches
    // the rows it finds there.
    PlaceContent();
}

engine::Vector2 UpgradesTreePanelView::ContentSize() const {
    const engine::RectTransform* viewport = Viewport();
    const engine::Vector2 visible = viewport != nullptr ? viewport->LocalSize() : engine::Vector2{};
    float widest = 0.0f;
    for (const UpgradeVisualizationContainer* row : SpawnedContainers) {
        widest = std::max(widest, TreeRowWidth(*row, elementSpacing));
    }
    const float rows = static_cast<float>(SpawnedContainers.size());
    // The width is never less than the viewport's, while the height follows the rows alone. Three
    // rows of 200 with padding 60 and a widest row of 440, in a viewport 800 wide, give 800 by
    // 720; without rows the height is the padding, 120.
    return {std::max(visible.x, widest + 2.0f * contentPadding), rows * rowHeight + 2.0f * contentPadding};
}

void UpgradesTreePanelView::Layout() {
    if (technologyTreeContent == nullptr) return;
    const engine::Vector2 size = ContentSize();
    for (std::size_t i = 0; i < SpawnedContainers.size(); ++i) {
        UpgradeVisualizationContainer* row = SpawnedContainers[i];
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = {0.5f, 0.0f};
            rect->anchorMax = {0.5f, 0.0f};
            // A row spans the full width of the content, so as a raycast target it would catch
            // presses in the gaps between upgrades.
            rect->raycastTarget = false;
            rect->SetSizeDelta({size.x, rowHeight});
            // Positions are row centres measured down from the top: with the default sizes, row 0
            // lies at 60 + 100 = 160 and row 1 at 360.
            rect->SetAnchoredPosition({0.0f, contentPadding + (static_cast<float>(i) + 0.5f) * rowHeight});
        }
        const float width = TreeRowWidth(*row, elementSpacing);
        // Centres the row's elements about x = 0. Three of width 100 with spacing 70 start at left
        // = -220, which puts their centres at -170, 0 and 170.
        float left = -width * 0.5f;
        for (UpgradeVisualizationElement* element : row->Elements()) {
            const float elementWidth = TreeElementWidth(element);
            if (auto* rect = element->GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition({left + elementWidth * 0.5f, 0.0f});
            }
            left += elementWidth + elementSpacing;
        }
    }
    // The content's size may have changed, so the current offset is clamped to the new limits;
    // this also resizes and places the content.
    SetScrollOffset(scrollOffset_);
}

void UpgradesTreePanelView::OnElementStateChanged(const UpgradeVisualizationElement& element) {
    if (element.CurrentUpgradeNode() == nullptr) return;
    const int id = element.CurrentUpgradeNode()->UpgradeId();
    for (const SpawnedLine& line : SpawnedLinesCollection) {
        // A line's colour depends on its parent alone, so the lines that lead to this element keep
        // theirs.
        if (line.parentId == id) ColorLine(line);
    }
}

engine::Vector2 UpgradesTreePanelView::MaxScrollOffset() const {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr) return {};
    const engine::Vector2 visible = viewport->LocalSize();
    const engine::Vector2 size = ContentSize();
    // The content is centred sideways, so half the surplus width can be scrolled each way; it
    // hangs from the bottom, so the whole surplus height is open in one direction. Content of 1200
    // by 1720 in a viewport of 800 by 600 gives 200 and 1120.
    return {std::max(0.0f, (size.x - visible.x) * 0.5f), std::max(0.0f, size.y - visible.y)};
}

void UpgradesTreePanelView::SetScrollOffset(engine::Vector2 offset) {
    const engine::Vector2 limit = MaxScrollOffset();
    // std::clamp needs its lower bound not to exceed the upper one, which holds because
    // MaxScrollOffset never returns a negative value.
    scrollOffset_ = {std::clamp(offset.x, -limit.x, limit.x), std::clamp(offset.y, 0.0f, limit.y)};
    PlaceContent();
}

void UpgradesTreePanelView::OnMouseWheel(float notches) {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || !GetObject().ActiveInHierarchy()) return;
    engine::Engine& engine = GetEngine();
    // The mouse position is in screen pixels and has to be converted to reference pixels before it
    // is compared with the viewport.
    const engine::Vector2 pointer =
        engine::Canvas::ScreenToReference(engine.GetInput().MousePosition(), engine.ScreenSize());
    if (!viewport->Contains(pointer)) return;
    // Notches away from the user move up the tree, towards its last generations.
    SetScrollOffset({scrollOffset_.x, scrollOffset_.y + notches * wheelStep});
}

void UpgradesTreePanelView::BeginDrag(const engine::PointerEventData& data, UpgradeVisualizationElement* pressed) {
    dragging_ = true;
    // The press does not scroll yet; Drag sets this once the pointer has moved far enough.
    dragMoved_ = false;
    pressPosition_ = data.position;
    lastDragPosition_ = data.position;
    pressedElement_ = pressed;
}

void UpgradesTreePanelView::Drag(const engine::PointerEventData& data) {
    if (!dragging_) return;
    if (!dragMoved_) {
        const engine::Vector2 moved = data.position - pressPosition_;
        // Returns without touching lastDragPosition_, so the first real step covers the whole way
        // from the press. A move of 10 does nothing; on reaching 16 the tree shifts by all 16 and
        // stays under the pointer.
        if (std::hypot(moved.x, moved.y) < kDragThreshold) return;
        dragMoved_ = true;
        // Done once per drag: a press that turned into a scroll must not go on as a hold on the
        // upgrade.
        if (UpgradeVisualizationElement* element = pressedElement_.Get()) element->CancelPress();
        pressedElement_.Reset();
    }
    const engine::Vector2 delta = data.position - lastDragPosition_;
    lastDragPosition_ = data.position;
    // The step is added to the clamped offset, so movement past a limit is not saved up and
    // turning back moves the tree at once.
    SetScrollOffset(scrollOffset_ + delta);
}

void UpgradesTreePanelView::OnPointerDown(const engine::PointerEventData& data) {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || !viewport->Contains(data.position)) return;
    // A press on the panel itself has no upgrade whose hold would need cancelling.
    BeginDrag(data, nullptr);
}

void UpgradesTreePanelView::EndDrag() {
    dragging_ = false;
    // Only the reference is dropped; the element is not told to cancel, and the scroll offset
    // stays where the drag left it.
    pressedElement_.Reset();
}

void UpgradesTreePanelView::OnPointerUp(const engine::PointerEventData& data) {
    static_cast<void>(data);
    EndDrag();
}

void UpgradesTreePanelView::OnPointerDrag(const engine::PointerEventData& data) { Drag(data); }

const engine::RectTransform* UpgradesTreePanelView::Viewport() const {
    if (technologyTreeContent == nullptr) return nullptr;
    const engine::Object* parent = technologyTreeContent->GetObject().Parent();
    // Null when the content has no parent or the parent has no RectTransform; callers then take
    // the visible size as zero, or do without scrolling and pressing.
    return parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void UpgradesTreePanelView::PlaceContent() {
    if (technologyTreeContent == nullptr) return;
    const engine::RectTransform* viewport = Viewport();
    const engine::Vector2 visible = viewport != nullptr ? viewport->LocalSize() : engine::Vector2{};
    const engine::Vector2 size = ContentSize();
    // Hung from the viewport's bottom edge; a tree lower than the viewport stands in its middle.
    technologyTreeContent->anchorMin = {0.5f, 1.0f};
    technologyTreeContent->anchorMax = {0.5f, 1.0f};
    technologyTreeContent->SetSizeDelta(size);
    // The y of the content's centre, measured from the viewport's bottom edge. For a height of 720
    // in 600 visible, offset 0 gives -360, bottom edges together; the largest offset, 120, gives
    // -240, top edges together. A tree 320 high gets -300, the viewport's middle.
    const float y = size.y > visible.y ? -size.y * 0.5f + scrollOffset_.y : -visible.y * 0.5f;
    technologyTreeContent->SetAnchoredPosition({scrollOffset_.x, y});

    if (viewport == nullptr) return;
    // Read after the content has been moved, since the rows' screen rectangles move with it.
    const engine::UIRect shown = viewport->ScreenRect();
    for (UpgradeVisualizationContainer* row : SpawnedContainers) {
        const auto* rect = row->GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        const engine::UIRect placed = rect->ScreenRect();
        // Partly visible rows stay on, while one that merely touches the edge is off. With 0 to
        // 600 shown, a row from 550 to 750 is on and one from 600 to 800 is off.
        const bool inside = placed.yMax > shown.yMin && placed.yMin < shown.yMax;
        if (row->GetObject().ActiveSelf() != inside) row->GetObject().SetActive(inside);
    }
}

void UpgradesTreePanelView::ColorLine(const SpawnedLine& line) {
    const UpgradeVisualizationElement* parent = GetElement(line.parentId);
    // Looks the parent up by id, so a parent that is no longer registered, or has no state yet,
    // simply gives the dim colour.
    const bool owned = parent != nullptr && parent->BehaviorState() != nullptr &&
                       parent->BehaviorState()->Kind() == TechnologyTreeManager::UpgradeState::OWNED;
    line.line->color = owned ? ownedLineColor : lineColor;
}

}  // namespace UpgradesGUI
