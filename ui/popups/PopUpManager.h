#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ManagerSingletonBase.h"
#include "content/ITutorialPopUps.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "flow/IConfirmationPopUps.h"
#include "flow/ILoadingPopUps.h"
#include "flow/IResultPopUps.h"
#include "flow/IScenarioSelectPopUps.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/PopUpController.h"
#include "ui/popups/PopUpPrority.h"
#include "ui/popups/SelectScenarioPopUpController.h"
#include "ui/popups/WinPopUpController.h"

class NodeParent;
namespace engine {
struct KeyPress;
}
namespace AISystem {
class AIParentSettings;
}

// Decides which pop-up is on screen. At most one ordinary pop-up is current; a newcomer
// replaces it when its priority is at least as high. Pop-ups asked for as queued wait and come
// back, the highest priority first (the earliest among equals), when the current one closes.
// One overlap pop-up may stand above everything; while it is open the other pop-ups' timed
// routines are suspended. A pop-up whose object was destroyed (a scene change) counts as none.
//
// Pop-ups marked to pause the game report through NotifyPauseTime, which calls the notice set
// with SetPauseTimeNotice; AttachEvents sets it to the in-game pause event. With none set it
// does nothing (tests of the pop-ups alone). The player's own pause of the battle goes the same
// way; while it holds, a pop-up's resume notice leaves the clock stopped.
//
// While a pop-up is open, Enter and Escape are its keys alone: the one on top (the overlap
// pop-up, else the current one) answers them and nothing behind it hears them. A text field
// that has the keyboard keeps them.
class PopUpManager : public ManagerSingletonBase<PopUpManager>,
                     public IResultPopUps,
                     public ILoadingPopUps,
                     public IScenarioSelectPopUps,
                     public ITutorialPopUps,
                     public IConfirmationPopUps {
public:
    static constexpr std::string_view kTypeName = "PopUpManager";
    using PopUpPrority = ::PopUpPrority;

    // The pop-up templates, by template name; content of the manager object.
    std::string loadingPopUp;
    std::string tutorialPopUp;
    std::string creditsPopUp;
    std::string okCancelPopUp;
    std::string scenarioLoadEditorPopUp;
    std::string selectScenarioPopUp;
    std::string settingsPopUp;
    std::string gameMenuPopUp;
    std::string winPopUp;
    std::string loosePopUp;
    std::string parentSetupEditorPopUp;
    std::string scenarioTimeEditorPopUp;
    std::string aiEditorPopUp;

    engine::Event<PopUpController*> OnPopUpClosed;
    engine::Event<> OnOverlapPopUpOpen;
    engine::Event<> OnOverlapPopUpClose;

    PopUpController* CurrentPopUp() const { return currentPopUp_.Get(); }
    PopUpController* OverlapPopUp() const { return overlapPopUp_.Get(); }
    // The live queued pop-ups, in arrival order.
    std::vector<PopUpController*> PopUpsQueue() const;

    // Entry points.
    LoadingPopUpController* ShowLoadingPopUp(float maxValue) override;
    PopUpController* ShowTutorialPopUp(TutorialType tutorialType,
                                       std::function<void(TutorialType)> onTutorialFinish) override;
    bool IsTutorialPopUpPending(TutorialType tutorialType) const override;
    PopUpController* ShowCreditsPopUp();
    InfoOKCancelPopUpController* ShowOkCancelPopUp(const std::string& bodyInfoKey,
                                                   std::function<void()> onAcceptCallback,
                                                   std::function<void()> onCancelCallback = {});
    // The same question for a choice that loses something for good: cancel is highlighted and
    // Enter cancels.
    InfoOKCancelPopUpController* ShowDestructiveOkCancelPopUp(const std::string& bodyInfoKey,
                                                              std::function<void()> onAcceptCallback,
                                                              std::function<void()> onCancelCallback = {});
    // The confirmation with a text already in the player's language.
    bool AskConfirmation(const std::string& text, std::function<void()> onAccept,
                         std::function<void()> onCancel) override;
    PopUpController* ShowScenarioLoadEditorPopUp();
    SelectScenarioPopUpController* ShowScenarioSelectPopUp() override;
    PopUpController* ShowSettingsPopUp();
    PopUpController* ShowGameMenuPopUp();
    WinPopUpController* ShowWinPopUp(float lvlTimeMs) override;
    // A new loss, with the question whether to skip the scenario for an advert.
    LosePopUpController* ShowLosePopUp(float lvlTimeMs) override;
    // The same loss once more (back from the scenario list): its question was answered already.
    LosePopUpController* ShowLosePopUpAgain(float lvlTimeMs);
    PopUpController* ShowEditorParentSetupPopUp(NodeParent* targetParent);
    PopUpController* ShowEditorScenarioTimeSetupPopUp();
    PopUpController* ShowEditorAISetupPopUp(AISystem::AIParentSettings* settings);

    template <class T>
    T* ShowPopUp(std::string_view popUpPrefab, bool isQueued);
    template <class T>
    T* RequestPopUp(std::string_view popUpPrefab);
    template <class T>
    T* RequestShowPopUpForced(std::string_view popUpPrefab);
    void RequestClosePopUp(PopUpController& popUp);

    template <class T>
    bool IsPopUpDisplayed() const {
        return dynamic_cast<T*>(CurrentPopUp()) != nullptr;
    }
    template <class T>
    T* GetPopUpController() const {
        if (auto* current = dynamic_cast<T*>(CurrentPopUp())) return current;
        return TryGetPopUpFromQueue<T>();
    }
    template <class T>
    T* TryGetPopUpFromQueue() const;
    template <class T>
    bool CheckDoublePopUp() const {
        return dynamic_cast<T*>(OverlapPopUp()) != nullptr || dynamic_cast<T*>(CurrentPopUp()) != nullptr ||
               TryGetPopUpFromQueue<T>() != nullptr;
    }
    bool IsPopUpInQueue(const PopUpController* popUpController) const;
    void ClearReferences();

    void SetPauseTimeNotice(std::function<void(bool)> notice) { pauseTimeNotice_ = std::move(notice); }
    void AttachEvents() override;
    void DetachEvents() override;
    void NotifyPauseTime(bool isPaused) const;

    // The player's pause of the battle: the clock, the battle and the computer sides stop
    // through the pause notice and stay stopped, whatever pop-ups open and close, until it is
    // released. Releasing sends the resume notice; ForgetPlayerPause lets go without one (the
    // battle it paused is being left).
    void SetPlayerPause(bool isPaused);
    void ForgetPlayerPause() { playerPaused_ = false; }
    bool IsPlayerPaused() const { return playerPaused_; }

    // The pop-up that answers the keyboard: the overlap pop-up, else the current one; none
    // when neither is open (or both are closing).
    PopUpController* TopPopUp() const;
    // Enter and Escape go to the top pop-up; true when one was open to take the key.
    bool HandleKey(const engine::KeyPress& key);

    // The camera that pop-up canvases are bound to; none while the engine has no cameras.
    const engine::Object* MainCamera() const { return mainCamera_.Get(); }
    void SetMainCamera(engine::Object* camera) { mainCamera_ = camera; }

private:
    // Instantiates the template and takes its controller; none (logged) when that fails.
    PopUpController* Create(std::string_view popUpPrefab, bool (*isWanted)(PopUpController*));
    // Steps 4 to 8 of showing: priorities, overlap, queue.
    PopUpController* Place(PopUpController& popUp, bool isQueued);
    void MakeCurrent(PopUpController& popUp);
    PopUpController* NotAvailable(std::string_view entryPoint) const;
    bool IsPausingPopUpShown() const;

    engine::Ref<PopUpController> currentPopUp_;
    engine::Ref<PopUpController> overlapPopUp_;
    std::vector<engine::Ref<PopUpController>> popUpsQueue_;
    engine::Ref<engine::Object> mainCamera_;
    std::function<void(bool)> pauseTimeNotice_;
    bool playerPaused_ = false;
    bool keysAttached_ = false;
};

template <class T>
T* PopUpManager::ShowPopUp(std::string_view popUpPrefab, bool isQueued) {
    ClearReferences();
    T* popUp = RequestPopUp<T>(popUpPrefab);
    if (popUp == nullptr) return nullptr;
    return static_cast<T*>(Place(*popUp, isQueued));
}

template <class T>
T* PopUpManager::RequestPopUp(std::string_view popUpPrefab) {
    PopUpController* created =
        Create(popUpPrefab, [](PopUpController* controller) { return dynamic_cast<T*>(controller) != nullptr; });
    if (created == nullptr) return nullptr;
    created->Initialize();
    created->TogglePopUp();
    return static_cast<T*>(created);
}

template <class T>
T* PopUpManager::RequestShowPopUpForced(std::string_view popUpPrefab) {
    ClearReferences();
    PopUpController* created =
        Create(popUpPrefab, [](PopUpController* controller) { return dynamic_cast<T*>(controller) != nullptr; });
    if (created == nullptr) return nullptr;
    if (PopUpController* current = CurrentPopUp(); current != nullptr && current->GetObject().ActiveSelf()) {
        current->TogglePopUp();
    }
    created->Initialize();
    currentPopUp_ = created;
    return static_cast<T*>(created);
}

template <class T>
T* PopUpManager::TryGetPopUpFromQueue() const {
    for (const auto& queued : popUpsQueue_) {
        if (auto* typed = dynamic_cast<T*>(queued.Get())) return typed;
    }
    return nullptr;
}
