/*
 * Turns clicks, speed toggles and keys into changes of game speed and of the menu. The selector
 * and the plus and minus keys end in SetGameSpeed, which checks the value against the model's
 * list, sets the engine's time scale and makes the toggles follow. The controller keeps no speed
 * of its own: stepping starts from the time scale as it is at that moment. Update copies the
 * model's clock to the view.
 */
#include "ui/TopPanelController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "ui/ButtonBase.h"
#include "ui/GameMenuPopUpController.h"
#include "ui/PopUpManager.h"
#include "ui/TopPanelUIModel.h"
#include "ui/TopPanelUIView.h"

TopPanelUIModel* TopPanelController::PanelModel() const { return GetModel<TopPanelUIModel>(); }

TopPanelUIView* TopPanelController::PanelView() const { return GetView<TopPanelUIView>(); }

void TopPanelController::ShowGameMenuPopUp() {
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->ShowGameMenuPopUp();
}

void TopPanelController::ToggleGameMenuPopUp() {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) return;
    // The menu is recognised by its type, so another pop-up fails the cast and is left as it is by
    // the checks below.
    if (auto* menu = dynamic_cast<GameMenuPopUpController*>(popUps->CurrentPopUp())) {
        menu->ClosePopUp();
        return;
    }
    const engine::Input& input = GetEngine().GetInput();
    if (popUps->CurrentPopUp() != nullptr || popUps->OverlapPopUp() != nullptr) return;
    if (input.IsMouseButtonHeld(engine::PointerButton::Left) || input.TouchCount() > 0) return;
    popUps->ShowGameMenuPopUp();
}

void TopPanelController::SetGameSpeed(float speed) {
    TopPanelUIModel* panelModel = PanelModel();
    if (panelModel == nullptr) return;
    const auto& speeds = panelModel->gameSpeeds;
    // The match is exact, without tolerance: with speeds 1, 2 and 3, a request for 2.5 ends here
    // and leaves both the scale and the toggles alone.
    if (std::find(speeds.begin(), speeds.end(), speed) == speeds.end()) return;
    if (GetEngine().GetTime().timeScale != speed) engine::Debug::Log(fmt::format("Game speed x{0}", speed));
    GetEngine().SetTimeScale(speed);
    if (TopPanelUIView* panelView = PanelView()) panelView->ShowSpeed(speed);
}

void TopPanelController::StepGameSpeed(int steps) {
    TopPanelUIModel* panelModel = PanelModel();
    if (panelModel == nullptr || panelModel->gameSpeeds.empty()) return;
    const int last = static_cast<int>(panelModel->gameSpeeds.size()) - 1;
    // With three speeds, last is 2: a step of 1 from index 2 gives 3 and is held at 2. An empty
    // list has to be ruled out first, because last would be -1 and clamp needs a range that is not
    // reversed.
    const int index = std::clamp(SpeedIndex() + steps, 0, last);
    SetGameSpeed(panelModel->gameSpeeds[static_cast<std::size_t>(index)]);
}

float TopPanelController::CurrentGameSpeed() const { return GetEngine().GetTime().timeScale; }

void TopPanelController::Awake() {
    UIController::Awake();
    // Also covers a model without speeds, for which Initialize sets no scale.
    GetEngine().SetTimeScale(1.0f);
}

void TopPanelController::Initialize() {
    UIController::Initialize();
    TopPanelUIModel* panelModel = PanelModel();
    if (panelModel != nullptr && !panelModel->gameSpeeds.empty()) SetGameSpeed(panelModel->gameSpeeds.front());
    if (TopPanelUIView* panelView = PanelView(); panelView != nullptr && panelModel != nullptr) {
        panelView->SetTime(panelModel->CurrentMilisecondsCounter());
    }
}

void TopPanelController::AttachEvents() {
    UIController::AttachEvents();
    if (TopPanelUIView* panelView = PanelView()) {
        panelView->SpeedToggles().Attach([this](float speed) { SetGameSpeed(speed); });
        if (panelView->menuButton != nullptr) {
            panelView->menuButton->onClick.Subscribe<&TopPanelController::ShowGameMenuPopUp>(this);
        }
    }
    GetEngine().GetInput().OnKeyDown.Subscribe<&TopPanelController::OnKeyDown>(this);
    // Lets DettachEvents unsubscribe the key handler once per attach, even when it is called twice
    // or without an attach.
    keysAttached = true;
}

void TopPanelController::DettachEvents() {
    if (keysAttached) GetEngine().GetInput().OnKeyDown.Unsubscribe<&TopPanelController::OnKeyDown>(this);
    keysAttached = false;
    if (TopPanelUIView* panelView = PanelView()) {
        panelView->SpeedToggles().Detach();
        if (panelView->menuButton != nullptr) {
            panelView->menuButton->onClick.Unsubscribe<&TopPanelController::ShowGameMenuPopUp>(this);
        }
    }
    UIController::DettachEvents();
}

void TopPanelController::Update() {
    TopPanelUIModel* panelModel = PanelModel();
    TopPanelUIView* panelView = PanelView();
    if (panelModel != nullptr && panelView != nullptr) panelView->SetTime(panelModel->CurrentMilisecondsCounter());
}

// The scale belongs to the engine and outlives the panel, so a battle left at 3 would keep the
// engine running at 3.
void TopPanelController::OnDestroy() { GetEngine().SetTimeScale(1.0f); }

void TopPanelController::OnKeyDown(const engine::KeyPress& key) {
    if (key.alt || key.ctrl) return;
    if (key.key == engine::KeyCode::Escape) ToggleGameMenuPopUp();
    if (key.key == engine::KeyCode::Plus) StepGameSpeed(1);
    if (key.key == engine::KeyCode::Minus) StepGameSpeed(-1);
}

int TopPanelController::SpeedIndex() const {
    const TopPanelUIModel* panelModel = PanelModel();
    if (panelModel == nullptr) return 0;
    const auto& speeds = panelModel->gameSpeeds;
    const float current = CurrentGameSpeed();
    // The offered speed nearest to the engine's, so a scale set elsewhere still steps sensibly.
    int nearest = 0;
    // Index 0 is the first guess, so the search starts at 1. An empty list gives 0 too, which is
    // no usable index; StepGameSpeed rules that case out before it calls.
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        // On a tie the earlier speed stays: with speeds 1, 2 and 3 and a scale of 1.5, both 1 and
        // 2 are 0.5 away and index 0 is kept.
        if (std::abs(speeds[i] - current) < std::abs(speeds[static_cast<std::size_t>(nearest)] - current)) {
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
