/*
 * Builds the level select's path of rows and joining lines, and scrolls it. StartBuild clears the
 * old path and starts a routine that spawns one row per frame, joins it to the row before and
 * scrolls once the target row exists. Wheel, drag and that first scroll all go through
 * SetScrollOffset, which clamps scrollOffset_ before the content is moved. The scroll limits rest
 * on plannedRows_, the number of rows the path will have, so they are right while rows are still
 * missing.
 */
#include "ui/menu/MainMenuLvlSelectView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector3.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Canvas.h"
#include "ui/menu/MainMenuLvlSelectModel.h"

namespace Corvane::GUI::LvlSelect {

void MainMenuLvlSelectView::AttachEvents() {
    // Keeps a second call from subscribing the wheel handler again; DettachEvents resets the flag
    // along with the list.
    if (wheelAttached_) return;
    subscriptions.Add<&MainMenuLvlSelectView::OnMouseWheel>(GetEngine().GetInput().OnMouseWheel, this);
    wheelAttached_ = true;
}

void MainMenuLvlSelectView::DettachEvents() {
    subscriptions.Clear();
    wheelAttached_ = false;
    // Detaching in the middle of a drag would otherwise leave the content group not interactable.
    EndDrag();
}

void MainMenuLvlSelectView::OnDestroy() {
    DettachEvents();
    // The routine works on this view's members, so it must not resume once the view is gone.
    GetEngine().GetScheduler().Kill(buildRoutine_);
    UIView::OnDestroy();
}

void MainMenuLvlSelectView::StartBuild(IScenarioSelectListener* listener) {
    // Comes before the checks, so a call that fails them leaves an empty path and not the old one.
    ClearAll();
    if (scenariosContent == nullptr) {
        engine::Debug::LogError("MainMenuLvlSelectView: there is no container for the scenario rows");
        return;
    }
    const auto* model = GetModel<MainMenuLvlSelectModel>();
    if (model == nullptr) {
        engine::Debug::LogError("MainMenuLvlSelectView: the level select needs a MainMenuLvlSelectModel");
        return;
    }
    // A copy: the catalogue may be replaced while the rows are still being built.
    std::vector<ScenarioInfo> scenarios = model->Scenarios();
    // Set before the routine starts, because the scroll to the target row needs the full path
    // length.
    plannedRows_ = static_cast<int>(scenarios.size());
    SpawnedRowsCollection.reserve(scenarios.size());
    SpawnedConnectionsCollection.reserve(scenarios.size());
    // The model counts in its own catalogue, not in the copy being moved, so the order in which
    // the arguments are evaluated does not matter. The listener travels as a bare pointer and has
    // to stay valid while the build runs.
    buildRoutine_ = StartRoutine(BuildRows(std::move(scenarios), model->FirstUnfinishedScenarioIndex(), listener));
}

void MainMenuLvlSelectView::ClearAll() {
    // Stopped first: a routine that resumed later would add rows to the lists emptied below.
    GetEngine().GetScheduler().Kill(buildRoutine_);
    buildRoutine_ = {};
    for (ScenarioUIRow* row : SpawnedRowsCollection) {
        // A row may already have been destroyed by other means, so it is checked before being
        // destroyed here.
        if (row != nullptr && !row->GetObject().IsDestroyed()) GetEngine().Destroy(&row->GetObject());
    }
    for (engine::LineRenderer* line : SpawnedConnectionsCollection) {
        if (line != nullptr && !line->GetObject().IsDestroyed()) GetEngine().Destroy(&line->GetObject());
    }
    SpawnedRowsCollection.clear();
    SpawnedConnectionsCollection.clear();
    // With no rows planned MaxScrollOffset is 0, so the wheel cannot move an empty path.
    plannedRows_ = 0;
    scrollOffset_ = 0.0f;
    EndDrag();
    ApplyScroll();
}

bool MainMenuLvlSelectView::IsBuilding() const { return GetEngine().GetScheduler().IsRunning(buildRoutine_); }

// The scenarios are taken by value so that they live in the routine's own frame across its waits;
// a reference could dangle after the first one.
engine::Routine MainMenuLvlSelectView::BuildRows(std::vector<ScenarioInfo> scenarios, int scrollTarget,
                                                 IScenarioSelectListener* listener) {
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        ScenarioUIRow* row = SpawnRow(static_cast<int>(i), scenarios[i], listener);
        // Stopping, rather than skipping the row, keeps a row's place in SpawnedRowsCollection
        // equal to its index, which the lookup of i - 1 and the layout reload rely on. Rows
        // already built stay.
        if (row == nullptr) co_return;
        if (i > 0) SpawnConnection(*SpawnedRowsCollection[i - 1], *row);
        // Waits for the target row itself, not the end of the build. By now at least one row is in
        // the collection, so RowHeight has a height to give.
        if (static_cast<int>(i) == scrollTarget) ScrollToRow(scrollTarget);
        co_await engine::NextFrame();
    }
    co_await engine::EndOfFrame();
    // Shown again, the header counts the stars anew.
    if (topPanelRef != nullptr && topPanelRef->ActiveSelf()) {
        // Reached only when the panel is switched on, so one that was hidden on purpose is not
        // brought up by the build.
        topPanelRef->SetActive(false);
        topPanelRef->SetActive(true);
    }
}

// Makes one row and records it, or returns null after destroying a half-usable object so that none
// is left under the content. Relies on StartBuild having checked scenariosContent.
ScenarioUIRow* MainMenuLvlSelectView::SpawnRow(int index, const ScenarioInfo& scenario,
                                               IScenarioSelectListener* listener) {
    engine::Object* created = GetEngine().Instantiate(scenarioRowPrefab, &scenariosContent->GetObject());
    auto* row = created != nullptr ? created->GetComponent<ScenarioUIRow>() : nullptr;
    auto* rect = created != nullptr ? created->GetComponent<engine::RectTransform>() : nullptr;
    if (row == nullptr || rect == nullptr) {
        engine::Debug::LogError(
            fmt::format("MainMenuLvlSelectView: the row template \"{}\" has no ScenarioUIRow with a RectTransform",
                        scenarioRowPrefab));
        if (created != nullptr) GetEngine().Destroy(created);
        return nullptr;
    }
    PlaceRow(*row, index);
    row->SetInfo(scenario, listener);
    SpawnedRowsCollection.push_back(row);
    return row;
}

void MainMenuLvlSelectView::PlaceRow(ScenarioUIRow& row, int index) const {
    auto* rect = row.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Anchored at the bottom centre of the content, the first row lowest.
    rect->anchorMin = {0.5f, 1.0f};
    rect->anchorMax = {0.5f, 1.0f};
    const float height = rect->LocalSize().y;
    // With a padding of 40 and rows 200 high, row 0 gets y = -140 and row 1 gets -340. Each row is
    // placed by its own height, while the scroll sums use the first row's, so the rows have to be
    // equally high.
    rect->SetAnchoredPosition({0.0f, -(contentPadding + (static_cast<float>(index) + 0.5f) * height)});
}

// Both rows must be placed and filled in already, since the line's ends are read from their
// rectangles. Without a parent for the lines the path is simply built without them.
void MainMenuLvlSelectView::SpawnConnection(const ScenarioUIRow& from, const ScenarioUIRow& to) {
    if (connectionsParent == nullptr) return;
    engine::Object* created = GetEngine().Instantiate(connectionRendererPrefab, connectionsParent);
    auto* line = created != nullptr ? created->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
    if (line == nullptr) {
        engine::Debug::LogError(fmt::format("MainMenuLvlSelectView: the line template \"{}\" has no LineRenderer",
                                            connectionRendererPrefab));
        if (created != nullptr) GetEngine().Destroy(created);
        return;
    }
    PlaceConnection(*line, from, to);
    SpawnedConnectionsCollection.push_back(line);
}

void MainMenuLvlSelectView::PlaceConnection(engine::LineRenderer& line, const ScenarioUIRow& from,
                                            const ScenarioUIRow& to) {
    const engine::Vector2 start = ElementPosition(from);
    const engine::Vector2 end = ElementPosition(to);
    line.SetPosition(0, {start.x, start.y, 0.0f});
    line.SetPosition(1, {end.x, end.y, 0.0f});
    if (auto* rect = line.GetComponent<engine::RectTransform>()) {
        // Centred on the path whatever its width; set, not moved, so that placing it again after a
        // reload of the layouts puts it in the same place.
        rect->SetAnchoredPosition({-0.5f * line.width, rect->anchoredPosition.y});
    }
}

// Rows are placed before lines because the lines take their ends from the rows. The offset is set
// again at the end through the clamp, as new row heights can shorten the path.
void MainMenuLvlSelectView::OnLayoutReloaded(UILayoutFiles&) {
    for (std::size_t i = 0; i < SpawnedRowsCollection.size(); ++i) {
        ScenarioUIRow* row = SpawnedRowsCollection[i];
        if (row == nullptr || row->GetObject().IsDestroyed()) continue;
        PlaceRow(*row, static_cast<int>(i));
        row->RefreshScenarioElementPosition();
    }
    // The line after row i joins it to row i + 1; the lines' layouts put their rectangles back.
    for (std::size_t i = 0; i < SpawnedConnectionsCollection.size() && i + 1 < SpawnedRowsCollection.size(); ++i) {
        engine::LineRenderer* line = SpawnedConnectionsCollection[i];
        if (line == nullptr || line->GetObject().IsDestroyed()) continue;
        PlaceConnection(*line, *SpawnedRowsCollection[i], *SpawnedRowsCollection[i + 1]);
    }
    // The content's layout puts it back at the first row; a reading keeps the player's place.
    SetScrollOffset(scrollOffset_);
}

// Adds the element's offset inside its row to the row's own position: a row at (0, -340) with its
// element at (120, 10) gives (120, -330). A row without an element gives its own position.
engine::Vector2 MainMenuLvlSelectView::ElementPosition(const ScenarioUIRow& row) {
    engine::Vector2 position{};
    if (const auto* rowRect = row.GetComponent<engine::RectTransform>()) position = rowRect->anchoredPosition;
    if (row.scenarioElement != nullptr) {
        if (const auto* element = row.scenarioElement->GetComponent<engine::RectTransform>()) {
            position = position + element->anchoredPosition;
        }
    }
    return position;
}

// The first row stands for all of them; 0 until it has been spawned.
float MainMenuLvlSelectView::RowHeight() const {
    if (SpawnedRowsCollection.empty()) return 0.0f;
    const auto* rect = SpawnedRowsCollection.front()->GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->LocalSize().y : 0.0f;
}

// The visible window is the content's parent, so the content must sit directly under it.
const engine::RectTransform* MainMenuLvlSelectView::Viewport() const {
    if (scenariosContent == nullptr) return nullptr;
    const engine::Object* parent = scenariosContent->GetObject().Parent();
    return parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

float MainMenuLvlSelectView::MaxScrollOffset() const {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || plannedRows_ == 0) return 0.0f;
    // Twenty rows of 200 with a padding of 40 make a path of 4080; in a viewport 1000 high the
    // offset can reach 3080. A path shorter than the viewport gives 0, which also keeps the lower
    // bound of the clamp from exceeding the upper.
    const float pathHeight = 2.0f * contentPadding + static_cast<float>(plannedRows_) * RowHeight();
    return std::max(0.0f, pathHeight - viewport->LocalSize().y);
}

void MainMenuLvlSelectView::SetScrollOffset(float offset) {
    scrollOffset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
    ApplyScroll();
}

void MainMenuLvlSelectView::ScrollToRow(int index) {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || index < 0) return;
    // Continuing those numbers, row 10 has its centre at 2140 and is centred by an offset of 1640.
    // Row 0 would need -360 and row 19 would need 3440, so the clamp holds them at 0 and 3080.
    const float rowCentre = contentPadding + (static_cast<float>(index) + 0.5f) * RowHeight();
    SetScrollOffset(rowCentre - viewport->LocalSize().y * 0.5f);
}

void MainMenuLvlSelectView::ApplyScroll() {
    if (scenariosContent != nullptr) scenariosContent->SetAnchoredPosition({0.0f, scrollOffset_});
}

void MainMenuLvlSelectView::OnMouseWheel(float notches) {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || !GetObject().ActiveInHierarchy()) return;
    engine::Engine& engine = GetEngine();
    // The mouse position is in window pixels and the viewport in reference ones, so it is
    // converted before the two are compared.
    const engine::Vector2 pointer =
        engine::Canvas::ScreenToReference(engine.GetInput().MousePosition(), engine.ScreenSize());
    if (!viewport->Contains(pointer)) return;
    // Notches away from the user climb the path.
    SetScrollOffset(scrollOffset_ + notches * kWheelStep);
}

void MainMenuLvlSelectView::Update() { FollowPointer(); }

// Follows the pointer by polling once per update. Exactly one finger, or the left mouse button
// with no finger down, counts as held. A second finger ends the drag, and when one is lifted again
// the remaining finger starts a new press where it is, so the path does not jump.
void MainMenuLvlSelectView::FollowPointer() {
    engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    bool held = false;
    engine::Vector2 screenPoint{};
    if (input.TouchCount() == 1) {
        held = true;
        screenPoint = input.GetTouch(0).position;
    } else if (input.TouchCount() == 0 && input.IsMouseButtonHeld(engine::PointerButton::Left)) {
        held = true;
        screenPoint = input.MousePosition();
    }
    const bool pressed = held && !wasHeld_;
    wasHeld_ = held;
    if (!held) {
        EndDrag();
        return;
    }
    const engine::Vector2 pointer = engine::Canvas::ScreenToReference(screenPoint, engine.ScreenSize());
    if (pressed) {
        // Only a press that begins over the path scrolls it.
        const engine::RectTransform* viewport = Viewport();
        if (viewport == nullptr || !viewport->Contains(pointer)) return;
        pressInside_ = true;
        travelled_ = 0.0f;
        lastPointerY_ = pointer.y;
        // The first frame only records where the press began; movement is measured from the next
        // one.
        return;
    }
    // A press that began outside the viewport stays ignored until it is released, even if it moves
    // over the path.
    if (!pressInside_) return;
    const float delta = pointer.y - lastPointerY_;
    lastPointerY_ = pointer.y;
    // Sums movement in both directions, so going up 6 and back 5 counts as 11. Until the threshold
    // is reached the path stays still, and the movement made so far is not caught up afterwards.
    travelled_ += std::abs(delta);
    if (!dragging_ && travelled_ >= kDragThreshold) {
        dragging_ = true;
        if (contentGroup != nullptr) contentGroup->interactable = false;
    }
    // Pulling the path down shows the rows above.
    if (dragging_) SetScrollOffset(scrollOffset_ + delta);
}

// Leaves wasHeld_ alone: if the path is cleared while the pointer is down, that same hold is not
// taken for a new press. It may be called with no drag running.
void MainMenuLvlSelectView::EndDrag() {
    pressInside_ = false;
    dragging_ = false;
    travelled_ = 0.0f;
    if (contentGroup != nullptr) contentGroup->interactable = true;
}

}  // namespace Corvane::GUI::LvlSelect
