/*
 * Carries the chosen send percentage from the toggle group to the model, which passes it on to the
 * map. A click arrives through the handler attached to the group, while a digit key only picks a
 * toggle in that group. The handler and the key subscription both point at this object, so they
 * last from AttachEvents to DettachEvents.
 */
#include "ui/battle/LeftVerticalPanelController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "ui/battle/LeftVerticalPanelModel.h"
#include "ui/battle/LeftVerticalPanelView.h"

LeftVerticalPanelModel* LeftVerticalPanelController::PanelModel() const { return GetModel<LeftVerticalPanelModel>(); }

LeftVerticalPanelView* LeftVerticalPanelController::PanelView() const { return GetView<LeftVerticalPanelView>(); }

void LeftVerticalPanelController::OnToggleSelected(float valuePercent) {
    if (LeftVerticalPanelModel* panelModel = PanelModel()) panelModel->SetChargeFactor(valuePercent);
}

// A negative index means no toggle is on; the map then keeps the percentage it has.
void LeftVerticalPanelController::Initialize() {
    UIController::Initialize();
    LeftVerticalPanelView* panelView = PanelView();
    if (panelView != nullptr && panelView->Group().SelectedIndex() >= 0) OnToggleSelected(panelView->SelectedValue());
}

void LeftVerticalPanelController::AttachEvents() {
    UIController::AttachEvents();
    if (LeftVerticalPanelView* panelView = PanelView()) {
        panelView->Group().Attach([this](float value) { OnToggleSelected(value); });
    }
    subscriptions.Add<&LeftVerticalPanelController::OnKeyDown>(GetEngine().GetInput().OnKeyDown, this);
}

// Undoes AttachEvents in reverse, with the base class last. The group's handler captures this, so
// it must not outlive the attachment.
void LeftVerticalPanelController::DettachEvents() {
    subscriptions.Clear();
    if (LeftVerticalPanelView* panelView = PanelView()) panelView->Group().Detach();
    UIController::DettachEvents();
}

void LeftVerticalPanelController::OnKeyDown(const engine::KeyPress& key) {
    LeftVerticalPanelView* panelView = PanelView();
    // Digits pressed with Alt or Ctrl are left alone.
    if (panelView == nullptr || key.alt || key.ctrl) return;
    int index = -1;
    switch (key.key) {
        case engine::KeyCode::Digit1: index = 0; break;
        case engine::KeyCode::Digit2: index = 1; break;
        case engine::KeyCode::Digit3: index = 2; break;
        case engine::KeyCode::Digit4: index = 3; break;
        case engine::KeyCode::Digit5: index = 4; break;
        default: return;
    }
    panelView->Group().SelectAt(index);
}
