/*
 * Drives the menu's lifetime: Start builds the model and view and then subscribes them, and
 * OnDestroy detaches them.
 */
#include "ui/cheats/CheatsMenuController.h"

#include "ui/cheats/CheatsMenuModel.h"
#include "ui/cheats/CheatsMenuView.h"

void CheatsMenuController::Initialize() {
    if (model != nullptr) model->Initialize();
    if (view != nullptr) view->Initialize();
}

void CheatsMenuController::AttachEvents() {
    if (model != nullptr) model->AttachEvents();
    if (view != nullptr) view->AttachEvents();
}

// Undoes AttachEvents in reverse, so the view lets go before the model it reads.
void CheatsMenuController::DettachEvents() {
    if (view != nullptr) view->DettachEvents();
    if (model != nullptr) model->DettachEvents();
}

void CheatsMenuController::Start() {
    Initialize();
    AttachEvents();
}

void CheatsMenuController::OnDestroy() { DettachEvents(); }
