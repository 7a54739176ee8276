/*
 * Shows pop-ups made from templates and decides which of them is on screen. The Show methods ask
 * ShowPopUp for a controller of their kind and then fill it; a null result means nothing is shown.
 * Create makes and checks the object, and Place gives it one of two slots, current or overlap,
 * with a queue for pop-ups that may come back. A controller's ClosePopUp calls RequestClosePopUp,
 * which frees the slot and brings back a queued pop-up. Keys go to the top pop-up, and the
 * player's pause is kept apart from pauses asked for by pop-ups.
 */
#include "ui/popups/PopUpManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/EventSystem.h"
#include "flow/InGameEvents.h"

#include <fmt/format.h>

#include <utility>

#include "ui/popups/CreditsPopUpController.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/popups/SettingsPopUpController.h"
#include "ui/tutorial/TutorialPopUpController.h"

// References whose pop-up is already destroyed are left out of the result but stay in the queue
// itself.
std::vector<PopUpController*> PopUpManager::PopUpsQueue() const {
    std::vector<PopUpController*> live;
    for (const auto& queued : popUpsQueue_) {
        if (PopUpController* popUp = queued.Get()) live.push_back(popUp);
    }
    return live;
}

LoadingPopUpController* PopUpManager::ShowLoadingPopUp(float maxValue) {
    auto* popUp = ShowPopUp<LoadingPopUpController>(loadingPopUp, false);
    if (popUp != nullptr) popUp->InitializePopUp(maxValue);
    return popUp;
}

PopUpController* PopUpManager::ShowTutorialPopUp(TutorialType tutorialType,
                                                 std::function<void(TutorialType)> onTutorialFinish) {
    // Queued, so a tutorial that has to make room is hidden and returns later, or waits if the
    // current pop-up ranks higher.
    auto* popUp = ShowPopUp<TutorialPopUpController>(tutorialPopUp, true);
    if (popUp != nullptr) popUp->SetUp(tutorialType, std::move(onTutorialFinish));
    return popUp;
}

// A tutorial counts whether it is on screen or still waiting in the queue, but not once it is
// closing. Empty slots and dead references arrive as null, which the cast passes on as null, so
// they never match.
bool PopUpManager::IsTutorialPopUpPending(TutorialType tutorialType) const {
    const auto isOfType = [tutorialType](const PopUpController* popUp) {
        const auto* tutorial = dynamic_cast<const TutorialPopUpController*>(popUp);
        return tutorial != nullptr && !tutorial->IsClosing() && tutorial->CurrentModel() != nullptr &&
               tutorial->CurrentModel()->CurrentTutorialType() == tutorialType;
    };
    if (isOfType(CurrentPopUp())) return true;
    for (const auto& queued : popUpsQueue_) {
        if (isOfType(queued.Get())) return true;
    }
    return false;
}

PopUpController* PopUpManager::ShowCreditsPopUp() { return ShowPopUp<CreditsPopUpController>(creditsPopUp, false); }

InfoOKCancelPopUpController* PopUpManager::ShowOkCancelPopUp(const std::string& bodyInfoKey,
                                                             std::function<void()> onAcceptCallback,
                                                             std::function<void()> onCancelCallback) {
    auto* popUp = ShowPopUp<InfoOKCancelPopUpController>(okCancelPopUp, false);
    if (popUp == nullptr) return nullptr;
    // A caller may leave out the cancel callback; the pop-up then gets one that does nothing.
    if (!onCancelCallback) onCancelCallback = [] {};
    popUp->RefreshPopUp(bodyInfoKey, std::move(onAcceptCallback), std::move(onCancelCallback));
    return popUp;
}

InfoOKCancelPopUpController* PopUpManager::ShowDestructiveOkCancelPopUp(const std::string& bodyInfoKey,
                                                                        std::function<void()> onAcceptCallback,
                                                                        std::function<void()> onCancelCallback) {
    InfoOKCancelPopUpController* popUp =
        ShowOkCancelPopUp(bodyInfoKey, std::move(onAcceptCallback), std::move(onCancelCallback));
    if (popUp != nullptr) popUp->SetDestructive(true);
    return popUp;
}

// Returns false when no pop-up could be shown, and then neither callback is kept. The text is
// ready to show rather than a key, so it is set on the view after ShowOkCancelPopUp has done its
// own refresh.
bool PopUpManager::AskConfirmation(const std::string& text, std::function<void()> onAccept,
                                   std::function<void()> onCancel) {
    InfoOKCancelPopUpController* popUp = ShowOkCancelPopUp(std::string(), std::move(onAccept), std::move(onCancel));
    if (popUp == nullptr) return false;
    popUp->SetDestructive(true);
    if (popUp->InfoView() != nullptr) popUp->InfoView()->SetMainText(text);
    return true;
}

PopUpController* PopUpManager::ShowScenarioLoadEditorPopUp() { return NotAvailable("ShowScenarioLoadEditorPopUp"); }

SelectScenarioPopUpController* PopUpManager::ShowScenarioSelectPopUp() {
    return ShowPopUp<SelectScenarioPopUpController>(selectScenarioPopUp, false);
}

PopUpController* PopUpManager::ShowSettingsPopUp() { return ShowPopUp<SettingsPopUpController>(settingsPopUp, false); }

PopUpController* PopUpManager::ShowGameMenuPopUp() { return ShowPopUp<GameMenuPopUpController>(gameMenuPopUp, false); }

WinPopUpController* PopUpManager::ShowWinPopUp(float lvlTimeMs) {
    auto* popUp = ShowPopUp<WinPopUpController>(winPopUp, false);
    if (popUp != nullptr) popUp->RefreshPopUp(lvlTimeMs);
    return popUp;
}

// The same pop-up as ShowLosePopUpAgain, with the advert question added; showing it again through
// that method does not ask a second time.
LosePopUpController* PopUpManager::ShowLosePopUp(float lvlTimeMs) {
    LosePopUpController* popUp = ShowLosePopUpAgain(lvlTimeMs);
    if (popUp != nullptr) popUp->AskToSkipForAdvert();
    return popUp;
}

LosePopUpController* PopUpManager::ShowLosePopUpAgain(float lvlTimeMs) {
    auto* popUp = ShowPopUp<LosePopUpController>(loosePopUp, false);
    if (popUp != nullptr) popUp->RefreshPopUp(lvlTimeMs);
    return popUp;
}

PopUpController* PopUpManager::ShowEditorParentSetupPopUp(NodeParent* targetParent) {
    static_cast<void>(targetParent);
    return NotAvailable("ShowEditorParentSetupPopUp");
}

PopUpController* PopUpManager::ShowEditorScenarioTimeSetupPopUp() {
    return NotAvailable("ShowEditorScenarioTimeSetupPopUp");
}

PopUpController* PopUpManager::ShowEditorAISetupPopUp(AISystem::AIParentSettings* settings) {
    static_cast<void>(settings);
    return NotAvailable("ShowEditorAISetupPopUp");
}

void PopUpManager::RequestClosePopUp(PopUpController& popUp) {
    // The closing pop-up leaves the queue first, so it cannot be picked as its own successor; dead
    // references go with it.
    std::erase_if(popUpsQueue_, [&popUp](const engine::Ref<PopUpController>& queued) {
        return queued.Get() == &popUp || queued.Get() == nullptr;
    });
    if (popUp.Prority() == PopUpPrority::OVERLAP) {
        // The slot is cleared only if it still holds this pop-up, so a newer overlap pop-up is not
        // lost.
        if (overlapPopUp_.Get() == &popUp) overlapPopUp_.Reset();
        OnOverlapPopUpClose.Raise();
    } else if (currentPopUp_.Get() == &popUp) {
        currentPopUp_.Reset();
        PopUpController* next = nullptr;
        for (const auto& queued : popUpsQueue_) {
            PopUpController* candidate = queued.Get();
            if (candidate == nullptr || candidate->IsClosing()) continue;
            // Only a strictly higher priority replaces the choice, so among equals the one queued
            // first wins: of two waiting NORMAL pop-ups, the earlier returns.
            if (next == nullptr || candidate->Prority() > next->Prority()) next = candidate;
        }
        if (next != nullptr) MakeCurrent(*next);
    }
    // Raised last, when the slots already show the new state; the closed pop-up's object still
    // exists at this point.
    OnPopUpClosed.Raise(&popUp);
}

bool PopUpManager::IsPopUpInQueue(const PopUpController* popUpController) const {
    if (popUpController == nullptr) return false;
    for (const auto& queued : popUpsQueue_) {
        if (queued.Get() == popUpController) return true;
    }
    return false;
}

void PopUpManager::ClearReferences() {
    std::erase_if(popUpsQueue_, [](const engine::Ref<PopUpController>& queued) { return queued.Get() == nullptr; });
}

void PopUpManager::AttachEvents() {
    // InGameEvents is looked up at each notice, so nothing is sent while there is none.
    SetPauseTimeNotice([](bool isPaused) {
        if (InGameEvents* events = InGameEvents::Instance()) events->NotifyPauseTime(isPaused);
    });
    // The interceptor captures this manager, so DetachEvents has to run before the manager goes
    // away.
    GetEngine().GetInput().SetKeyInterceptor(this, [this](const engine::KeyPress& key) { return HandleKey(key); });
    keysAttached_ = true;
}

void PopUpManager::DetachEvents() {
    if (keysAttached_) GetEngine().GetInput().ClearKeyInterceptor(this);
    keysAttached_ = false;
}

void PopUpManager::NotifyPauseTime(bool isPaused) const {
    // A pop-up may not restart the clock during the player's own pause. If the player pauses, then
    // opens and closes a pausing menu, the menu's resume stops here, and the later
    // SetPlayerPause(false) sends it.
    if (!isPaused && playerPaused_) return;
    if (pauseTimeNotice_) pauseTimeNotice_(isPaused);
}

void PopUpManager::SetPlayerPause(bool isPaused) {
    if (playerPaused_ == isPaused) return;
    playerPaused_ = isPaused;
    // A pop-up that pauses keeps the clock stopped on its own; closing it resumes it.
    if (!isPaused && IsPausingPopUpShown()) return;
    if (pauseTimeNotice_) pauseTimeNotice_(isPaused);
}

// Only visible pop-ups in the two slots count; one that is closing, hidden or merely queued does
// not hold the clock.
bool PopUpManager::IsPausingPopUpShown() const {
    for (const PopUpController* popUp : {CurrentPopUp(), OverlapPopUp()}) {
        if (popUp == nullptr || popUp->IsClosing() || !popUp->GetObject().ActiveSelf()) continue;
        if (popUp->Model() != nullptr && popUp->Model()->IsPauseOnEnable()) return true;
    }
    return false;
}

// The overlap pop-up lies above the current one and so comes first. One that is closing is passed
// over and gets no more keys.
PopUpController* PopUpManager::TopPopUp() const {
    if (PopUpController* overlap = OverlapPopUp(); overlap != nullptr && !overlap->IsClosing()) return overlap;
    if (PopUpController* current = CurrentPopUp(); current != nullptr && !current->IsClosing()) return current;
    return nullptr;
}

bool PopUpManager::HandleKey(const engine::KeyPress& key) {
    if (key.key != engine::KeyCode::Return && key.key != engine::KeyCode::Escape) return false;
    if (key.alt || key.ctrl) return false;
    PopUpController* top = TopPopUp();
    if (top == nullptr) return false;
    const auto* events = GetEngine().FindObjectOfType<engine::EventSystem>();
    // A focused widget keeps Enter and Escape for itself.
    if (events != nullptr && events->Focused() != nullptr) return false;
    if (key.key == engine::KeyCode::Return) {
        top->OnPrimaryKey();
    } else {
        top->OnBackKey();
    }
    // The key counts as handled even if the pop-up has no action for it, so it does not act on
    // what lies beneath.
    return true;
}

// Returns null on each failure. `isWanted` tests the controller's kind, and an object of the wrong
// kind is destroyed so that none is left behind.
PopUpController* PopUpManager::Create(std::string_view popUpPrefab, bool (*isWanted)(PopUpController*)) {
    if (popUpPrefab.empty()) {
        engine::Debug::LogWarning("PopUpManager: no pop-up template set");
        return nullptr;
    }
    if (!GetEngine().GetTemplates().Contains(popUpPrefab)) {
        engine::Debug::LogWarning(fmt::format("PopUpManager: the pop-up template \"{}\" does not exist", popUpPrefab));
        return nullptr;
    }
    engine::Object* root = GetEngine().Instantiate(popUpPrefab);
    if (root == nullptr) return nullptr;
    auto* controller = root->GetComponent<PopUpController>();
    if (controller == nullptr || !isWanted(controller)) {
        engine::Debug::LogError(fmt::format(
            "PopUpManager: the pop-up template \"{}\" has no controller of the kind asked for", popUpPrefab));
        GetEngine().Destroy(root);
        return nullptr;
    }
    return controller;
}

// Decides a new pop-up's fate by priority. An OVERLAP one takes its own slot; any other takes the
// current slot if it is free or held by an equal or lower priority. Failing that, it waits if
// queued, or else is closed and null is returned.
PopUpController* PopUpManager::Place(PopUpController& popUp, bool isQueued) {
    if (popUp.Prority() == PopUpPrority::OVERLAP) {
        popUp.TogglePopUp();
        // Must come before the slot is overwritten, or OverlapPopUp would give the new pop-up and
        // close it.
        if (PopUpController* previous = OverlapPopUp()) previous->ClosePopUp();
        overlapPopUp_ = &popUp;
        OnOverlapPopUpOpen.Raise();
        return &popUp;
    }

    bool shown = false;
    PopUpController* current = CurrentPopUp();
    if (current == nullptr) {
        MakeCurrent(popUp);
        shown = true;
    } else if (popUp.Prority() >= current->Prority()) {
        // A queued pop-up steps aside to come back later; any other is closed.
        if (IsPopUpInQueue(current)) {
            current->TogglePopUp();
        } else {
            // Emptied before closing, so that RequestClosePopUp does not see this as the current
            // pop-up and bring back a queued one just before the new one takes over.
            currentPopUp_.Reset();
            current->ClosePopUp();
        }
        MakeCurrent(popUp);
        shown = true;
    }

    if (isQueued) {
        // Added even when already shown: being in the queue is what later makes Place hide it
        // rather than close it.
        popUpsQueue_.emplace_back(&popUp);
        return &popUp;
    }
    if (!shown) {
        popUp.ClosePopUp();
        return nullptr;
    }
    return &popUp;
}

void PopUpManager::MakeCurrent(PopUpController& popUp) {
    currentPopUp_ = &popUp;
    // Toggled only while inactive, since toggling a visible pop-up would hide it.
    if (!popUp.GetObject().ActiveSelf()) popUp.TogglePopUp();
}

PopUpController* PopUpManager::NotAvailable(std::string_view entryPoint) const {
    engine::Debug::LogWarning(
        fmt::format("PopUpManager: {}: the game has no such pop-up; nothing is shown", entryPoint));
    return nullptr;
}
