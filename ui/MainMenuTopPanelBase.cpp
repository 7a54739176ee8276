#include "ui/MainMenuTopPanelBase.h"

void MainMenuTopPanelBase::ReturnToCenterScreen() {}

void MainMenuTopPanelBase::OnEnable() {
    RefreshPanel();
    AttachEvents();
}

void MainMenuTopPanelBase::OnDisable() { DetachEvents(); }
