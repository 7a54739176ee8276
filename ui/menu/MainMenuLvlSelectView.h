#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "scenarios/ScenarioInfo.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/UIView.h"
#include "ui/menu/ScenarioUIRow.h"
#include "ui/popups/IScenarioSelectListener.h"

namespace Corvane::GUI::LvlSelect {

// The level select's path: one row per scenario of the catalogue, the first at the bottom,
// built one row per frame with a line from each row's button to the next one's. The rows sit
// on scenariosContent, whose parent's rectangle is the viewport; the list scrolls with the
// wheel over the viewport and by dragging it with the mouse or one finger. A drag keeps the
// buttons from taking the release as a tap. When the layouts are read again, the rows, the
// lines and the scroll are placed anew over what the layouts put back.
class MainMenuLvlSelectView : public UIView, public LayoutReloadListener {
public:
    static constexpr float kWheelStep = 120.0f;
    // Reference pixels a press must travel before it scrolls instead of tapping.
    static constexpr float kDragThreshold = 12.0f;

    engine::RectTransform* scenariosContent = nullptr;
    std::string scenarioRowPrefab;
    std::string connectionRendererPrefab;
    // Lies on scenariosContent at the centre of its bottom edge, where the rows are anchored.
    engine::Object* connectionsParent = nullptr;
    engine::Object* topPanelRef = nullptr;
    // Switched off while a drag scrolls, so the buttons ignore the release.
    engine::CanvasGroup* contentGroup = nullptr;
    // Free room below the first row and above the last.
    float contentPadding = 40.0f;

    std::vector<ScenarioUIRow*> SpawnedRowsCollection;
    std::vector<engine::LineRenderer*> SpawnedConnectionsCollection;

    void AttachEvents() override;
    void DettachEvents() override;

    // Starts (again) the build routine over the catalogue.
    void StartBuild(IScenarioSelectListener* listener);
    // Stops the build and destroys every row and line.
    void ClearAll();
    bool IsBuilding() const;

    // Reference pixels the path is moved down by, 0 with the first row at the bottom.
    float ScrollOffset() const { return scrollOffset_; }
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);
    // Brings the row at that catalogue position to the middle of the viewport, as far as the
    // list allows.
    void ScrollToRow(int index);
    void OnMouseWheel(float notches);

    void OnLayoutReloaded(UILayoutFiles& files) override;

    // A row's button position in the space of connectionsParent.
    static engine::Vector2 ElementPosition(const ScenarioUIRow& row);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine BuildRows(std::vector<ScenarioInfo> scenarios, int scrollTarget, IScenarioSelectListener* listener);
    ScenarioUIRow* SpawnRow(int index, const ScenarioInfo& scenario, IScenarioSelectListener* listener);
    void SpawnConnection(const ScenarioUIRow& from, const ScenarioUIRow& to);
    void PlaceRow(ScenarioUIRow& row, int index) const;
    // The line's rectangle is moved from where its layout puts it.
    static void PlaceConnection(engine::LineRenderer& line, const ScenarioUIRow& from, const ScenarioUIRow& to);
    float RowHeight() const;
    const engine::RectTransform* Viewport() const;
    void ApplyScroll();
    void FollowPointer();
    void EndDrag();

    engine::RoutineHandle buildRoutine_;
    int plannedRows_ = 0;
    float scrollOffset_ = 0.0f;
    bool wheelAttached_ = false;
    bool wasHeld_ = false;
    bool pressInside_ = false;
    bool dragging_ = false;
    float lastPointerY_ = 0.0f;
    float travelled_ = 0.0f;
};

}  // namespace Corvane::GUI::LvlSelect
