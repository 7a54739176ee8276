#include "ui/framework/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

void UIController::DestroyGUIWindow() { GetEngine().Destroy(&GetObject()); }

void UIController::Awake() {
    if (model == nullptr) model = GetComponent<UIModel>();
    if (view == nullptr) view = GetComponent<UIView>();
}

void UIController::Start() { Initialize(); }

void UIController::AttachEvents() {
    if (model != nullptr) model->AttachEvents();
    if (view != nullptr) view->AttachEvents();
}

void UIController::DettachEvents() {
    if (model != nullptr) model->DettachEvents();
    if (view != nullptr) view->DettachEvents();
}

void UIController::Initialize() {
    if (model != nullptr) model->Initialize();
    if (view != nullptr) view->Initialize();
}
