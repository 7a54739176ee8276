/*
 * Runs one pop-up's life on its root object, from finding its parts to destroying it. Events,
 * initialising and closing go to the model first and then to the view, and either may be missing.
 * ClosePopUp tells the manager before the parts, and the object goes last.
 */
#include "ui/popups/PopUpController.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "ui/framework/InAnimation.h"
#include "ui/framework/OutAnimation.h"
#include "ui/popups/PopUpManager.h"

void PopUpController::Awake() { FindParts(); }

void PopUpController::OnEnable() {
    UIComponentBase::OnEnable();
    if (auto* entry = GetComponent<InAnimation>()) entry->PlayAnimation(nullptr);
    // Paired with OnDisable, so hiding and showing again does not attach twice.
    AttachEvents();
}

void PopUpController::OnDisable() {
    UIComponentBase::OnDisable();
    DettachEvents();
}

void PopUpController::Start() {
    if (view != nullptr) view->CustomStart();
}

void PopUpController::AttachEvents() {
    if (model != nullptr) model->AttachEvents();
    if (view != nullptr) view->AttachEvents();
}

void PopUpController::DettachEvents() {
    if (model != nullptr) model->DettachEvents();
    if (view != nullptr) view->DettachEvents();
}

void PopUpController::Initialize() {
    // Repeated here in case Awake has not run yet.
    FindParts();
    GetObject().SetActive(true);
    if (model != nullptr) model->Initialize();
    if (view != nullptr) view->Initialize();
    const PopUpManager* manager = PopUpManager::Instance();
    InitializeCanvasCamera(manager != nullptr ? manager->MainCamera() : nullptr);
}

void PopUpController::ClosePopUp() {
    if (closing_) return;
    // Set first, so a listener that calls ClosePopUp again during the steps below returns at once.
    closing_ = true;
    if (PopUpManager* manager = PopUpManager::Instance()) manager->RequestClosePopUp(*this);
    OnPopUpClose.Raise();
    SetPopUpInteractable(false);
    if (model != nullptr) model->ClosePopUp();
    if (view != nullptr) view->ClosePopUp();

    engine::Object& root = GetObject();
    auto* exit = GetComponent<OutAnimation>();
    if (exit == nullptr) {
        GetEngine().Destroy(&root);
        return;
    }
    // The animation may end after the object is gone; the Ref then gives null and nothing is
    // destroyed twice.
    engine::Ref<engine::Object> closed(&root);
    exit->PlayAnimation([closed] {
        if (engine::Object* object = closed.Get()) object->GetEngine().Destroy(object);
    });
}

void PopUpController::TogglePopUp() {
    // Without a model the object's active state is flipped directly; otherwise the model does the
    // hiding and showing.
    if (model == nullptr) {
        GetObject().SetActive(!GetObject().ActiveSelf());
        return;
    }
    if (GetObject().ActiveSelf()) {
        model->HidePopUp();
    } else {
        model->ShowPopUp();
    }
}

void PopUpController::SetPopUpInteractable(bool isInteractable) {
    if (popUpCanvasGroup != nullptr) popUpCanvasGroup->interactable = isInteractable;
}

void PopUpController::InitializeCanvasCamera(const engine::Object* mainCamera) {
    if (popUpCanvas != nullptr) popUpCanvas->SetWorldCamera(mainCamera);
}

// Fills only empty fields, so parts set by the template stay and repeated calls do no harm.
void PopUpController::FindParts() {
    if (model == nullptr) model = GetComponent<PopUpModel>();
    if (view == nullptr) view = GetComponent<PopUpView>();
    if (popUpCanvas == nullptr) popUpCanvas = GetComponent<engine::Canvas>();
    if (popUpCanvasGroup == nullptr) popUpCanvasGroup = GetComponent<engine::CanvasGroup>();
}
