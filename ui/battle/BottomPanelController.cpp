/*
 * Connects the map's selection and the panel's clicks to the model, and the model's status changes
 * to the view. A selected node goes into the model, which raises its event, and that event
 * refreshes the view. Model, view and selecting manager may each be absent; the step that needs
 * them is then skipped.
 */
#include "ui/battle/BottomPanelController.h"

#include "content/AudioManager.h"
#include "flow/SelectingManager.h"
#include "simulation/MapNode.h"
#include "ui/battle/BottomPanelModel.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/UpgradeUIElement.h"

BottomPanelModel* BottomPanelController::PanelModel() const { return GetModel<BottomPanelModel>(); }

BottomPanelView* BottomPanelController::PanelView() const { return GetView<BottomPanelView>(); }

void BottomPanelController::OnMapNodeSelected(MapNode& node) {
    if (BottomPanelModel* panelModel = PanelModel()) panelModel->SetCurrentSelectedNode(&node);
}

// The purchase itself is decided by the model, and the sound plays only when it reports success.
void BottomPanelController::OnUpgradeElementClick(UpgradeUIElement& element) {
    BottomPanelModel* panelModel = PanelModel();
    if (panelModel == nullptr || element.CachedProfile() == nullptr) return;
    if (panelModel->TryBuyUpgrade(*element.CachedProfile())) {
        AudioManager::PlayIfPresent(AudioContainerSettings::AudioLabel::GAME_UPGRADE_BUY);
    }
}

void BottomPanelController::RefreshStatuses() {
    BottomPanelModel* panelModel = PanelModel();
    BottomPanelView* panelView = PanelView();
    if (panelModel != nullptr && panelView != nullptr) panelView->RefreshStatuses(*panelModel);
}

// A manager that is missing at this moment is not looked for again until the next attach.
void BottomPanelController::AttachEvents() {
    UIController::AttachEvents();
    if (BottomPanelModel* panelModel = PanelModel()) {
        subscriptions.Add<&BottomPanelController::RefreshStatuses>(panelModel->OnStatusesChanged, this);
    }
    if (SelectingManager* manager = SelectingManager::Instance()) {
        subscriptions.Add<&BottomPanelController::OnMapNodeSelected>(manager->OnMapNodeSelected, this);
    }
}

void BottomPanelController::DettachEvents() {
    // Own subscriptions go before the base detaches, the reverse of attaching.
    subscriptions.Clear();
    UIController::DettachEvents();
}
