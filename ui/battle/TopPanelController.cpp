/*
 * Turns keys, the speed toggles and the menu button into calls on PopUpManager, ScenariosManager
 * and the engine's time scale. AttachEvents wires these inputs and DettachEvents undoes them;
 * toggles and keys both change the speed through SetGameSpeed, which also updates the toggles. The
 * player's pause is held in PopUpManager, not here, so IsPaused asks it each time, and TogglePause
 * and ForgetPause set the banner separately.
 */
#include "ui/battle/TopPanelController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/InGameEvents.h"
#include "scenarios/ScenariosManager.h"
#include "ui/battle/PauseBanner.h"
#include "ui/battle/TopPanelUIModel.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/framework/ButtonBase.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/PopUpManager.h"

TopPanelUIModel* TopPanelController::PanelModel() const { return GetModel<TopPanelUIModel>(); }

TopPanelUIView* TopPanelController::PanelView() const { return GetView<TopPanelUIView>(); }

void TopPanelController::ShowGameMenuPopUp() {
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->ShowGameMenuPopUp();
}

void TopPanelController::ToggleGameMenuPopUp() {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) return;
    // A cast of null gives null, so with no pop-up open this falls through to the opening path.
    // Any other pop-up, current or overlapping, blocks the menu.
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
    // Exact comparison is enough for StepGameSpeed, which passes values taken from this very list.
    // With speeds 1, 2 and 3, a request for 2.5 leaves scale and toggles untouched.
    if (std::find(speeds.begin(), speeds.end(), speed) == speeds.end()) return;
    if (GetEngine().GetTime().timeScale != speed) engine::Debug::Log(fmt::format("Game speed x{0}", speed));
    GetEngine().SetTimeScale(speed);
    if (TopPanelUIView* panelView = PanelView()) panelView->ShowSpeed(speed);
}

void TopPanelController::StepGameSpeed(int steps) {
    TopPanelUIModel* panelModel = PanelModel();
    // An empty list would make last -1 and give std::clamp an upper limit below its lower one.
    if (panelModel == nullptr || panelModel->gameSpeeds.empty()) return;
    const int last = static_cast<int>(panelModel->gameSpeeds.size()) - 1;
    // At the ends the step is held: from x3, the last of three, +1 gives index 3, clamped to 2,
    // and the speed stays x3.
    const int index = std::clamp(SpeedIndex() + steps, 0, last);
    SetGameSpeed(panelModel->gameSpeeds[static_cast<std::size_t>(index)]);
}

float TopPanelController::CurrentGameSpeed() const { return GetEngine().GetTime().timeScale; }

// A true result also means that PopUpManager exists; TogglePause and AskRetry rely on this when
// they use the instance without a null check.
bool TopPanelController::AreBattleKeysOn() const {
    const PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr || popUps->TopPopUp() != nullptr) return false;
    const ScenariosManager* scenarios = ScenariosManager::Instance();
    return scenarios != nullptr && scenarios->IsBattleRunning();
}

bool TopPanelController::IsPaused() const {
    const PopUpManager* popUps = PopUpManager::Instance();
    return popUps != nullptr && popUps->IsPlayerPaused();
}

void TopPanelController::TogglePause() {
    if (!AreBattleKeysOn()) return;
    const bool paused = !IsPaused();
    PopUpManager::Instance()->SetPlayerPause(paused);
    engine::Debug::Log(paused ? "Battle paused by the player" : "Battle resumed by the player");
    if (TopPanelUIView* panelView = PanelView(); panelView != nullptr && panelView->pauseBanner != nullptr) {
        panelView->pauseBanner->Show(paused);
    }
}

void TopPanelController::AskRetry() {
    if (!AreBattleKeysOn()) return;
    const engine::Input& input = GetEngine().GetInput();
    if (input.IsMouseButtonHeld(engine::PointerButton::Left) || input.TouchCount() > 0) return;
    PopUpManager* popUps = PopUpManager::Instance();
    // Read before the pause below is set, and captured by value: it decides whether closing the
    // question resumes the battle or leaves it paused.
    const bool wasPaused = popUps->IsPlayerPaused();
    // The question holds the battle as the pause does; the banner stays as it was.
    popUps->SetPlayerPause(true);
    InfoOKCancelPopUpController* question = popUps->ShowOkCancelPopUp("GUI_RETRY_INFO", [] {
        // The battle is left: nothing is resumed, the restarted one starts its own clock.
        if (PopUpManager* manager = PopUpManager::Instance()) manager->ForgetPlayerPause();
        if (ScenariosManager* scenarios = ScenariosManager::Instance()) scenarios->RestartCurrentLvl();
    });
    // With no question on screen there is no close event to lift the pause taken above, so it is
    // undone here.
    if (question == nullptr) {
        if (!wasPaused) popUps->SetPlayerPause(false);
        return;
    }
    // However the question goes away unanswered (cancel, Escape, another dialog over it), the
    // battle goes on as it was.
    question->OnPopUpClose.Subscribe([wasPaused] {
        PopUpManager* manager = PopUpManager::Instance();
        if (!wasPaused && manager != nullptr) manager->SetPlayerPause(false);
    });
}

void TopPanelController::ForgetPause() {
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->ForgetPlayerPause();
    if (TopPanelUIView* panelView = PanelView(); panelView != nullptr && panelView->pauseBanner != nullptr) {
        panelView->pauseBanner->Show(false);
    }
}

void TopPanelController::OnBattleEnded() { ForgetPause(); }

void TopPanelController::Awake() {
    UIController::Awake();
    // Drops any scale left in the engine; Initialize then chooses the first offered speed, if
    // there is one.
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
        // The toggles keep a callback that holds this panel and is not part of subscriptions, so
        // DettachEvents has to detach them separately.
        panelView->SpeedToggles().Attach([this](float speed) { SetGameSpeed(speed); });
        if (panelView->menuButton != nullptr) {
            subscriptions.Add<&TopPanelController::ShowGameMenuPopUp>(panelView->menuButton->onClick, this);
        }
    }
    subscriptions.Add<&TopPanelController::OnKeyDown>(GetEngine().GetInput().OnKeyDown, this);
    if (InGameEvents* events = InGameEvents::Instance()) {
        subscriptions.Add<&TopPanelController::OnBattleEnded>(events->OnBattleEnded, this);
    }
}

void TopPanelController::DettachEvents() {
    subscriptions.Clear();
    if (TopPanelUIView* panelView = PanelView()) panelView->SpeedToggles().Detach();
    UIController::DettachEvents();
}

void TopPanelController::Update() {
    TopPanelUIModel* panelModel = PanelModel();
    TopPanelUIView* panelView = PanelView();
    if (panelModel != nullptr && panelView != nullptr) panelView->SetTime(panelModel->CurrentMilisecondsCounter());
}

// The panel goes with its battle (a scene change): the pause it held is let go without a
// resume notice, so the next battle starts its clock as usual.
void TopPanelController::OnDestroy() {
    // The time scale belongs to the engine and outlives the panel: a battle left at x3 would
    // otherwise hand that scale on to whatever follows.
    GetEngine().SetTimeScale(1.0f);
    ForgetPause();
}

void TopPanelController::OnKeyDown(const engine::KeyPress& key) {
    if (key.alt || key.ctrl) return;
    if (key.key == engine::KeyCode::Escape) ToggleGameMenuPopUp();
    if (key.key == engine::KeyCode::Plus) StepGameSpeed(1);
    if (key.key == engine::KeyCode::Minus) StepGameSpeed(-1);
    // Shift blocks only Space and R. The speed keys are handled before this check because + is
    // typed with Shift on many keyboards.
    if (key.shift) return;
    if (key.key == engine::KeyCode::Space) TogglePause();
    if (key.key == engine::KeyCode::R) AskRetry();
}

// With speeds 1, 2 and 3 and a scale of 1.4, the distances are 0.4, 0.6 and 1.6, so the result is
// 0. An empty list gives 0 too, so a caller must check the list before indexing with it.
int TopPanelController::SpeedIndex() const {
    const TopPanelUIModel* panelModel = PanelModel();
    if (panelModel == nullptr) return 0;
    const auto& speeds = panelModel->gameSpeeds;
    const float current = CurrentGameSpeed();
    // The offered speed nearest to the engine's, so a scale set elsewhere still steps sensibly.
    int nearest = 0;
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        // Strictly nearer, so a tie keeps the earlier speed: 1.5 lies as near to 1 as to 2 and
        // gives index 0.
        if (std::abs(speeds[i] - current) < std::abs(speeds[static_cast<std::size_t>(nearest)] - current)) {
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
