/*
 * Connects the tutorial's model, view and page scroller. SetUp stores the tutorial in the model
 * and has the view build its pages; the page buttons then only move the scroller, whose change
 * event comes back through OnPageChanged to update the view. Closing and skipping both end in
 * FinishTutorial, and the keys press the same buttons a tap would.
 */
#include "ui/tutorial/TutorialPopUpController.h"

#include <utility>

#include "engine/core/Debug.h"

void TutorialPopUpController::Initialize() {
    PopUpController::Initialize();
    currentModel_ = GetModel<TutorialPopUpModel>();
    currentView_ = GetView<TutorialPopUpView>();
    if (currentModel_ == nullptr || currentView_ == nullptr) {
        engine::Debug::LogError(
            "TutorialPopUpController: the pop-up needs a TutorialPopUpModel and a TutorialPopUpView");
    }
}

void TutorialPopUpController::SetUp(TutorialType tutorialType, std::function<void(TutorialType)> onTutorialFinish) {
    if (currentModel_ == nullptr || currentView_ == nullptr) return;
    // The model goes first, since GetCurrentTutorials looks up the type stored here.
    currentModel_->SetUp(tutorialType, std::move(onTutorialFinish));
    currentView_->Refresh(currentModel_->GetCurrentTutorials());
}

void TutorialPopUpController::OnPageChanged() {
    if (currentView_ == nullptr) return;
    const TutorialPageScroller* scroller = currentView_->horizontalScroll;
    currentView_->ShowPage(scroller != nullptr ? scroller->CurrentPage() : 0);
}

void TutorialPopUpController::NextPage() {
    if (currentView_ != nullptr && currentView_->horizontalScroll != nullptr)
        currentView_->horizontalScroll->NextPage();
}

void TutorialPopUpController::PreviousPage() {
    if (currentView_ != nullptr && currentView_->horizontalScroll != nullptr) {
        currentView_->horizontalScroll->PreviousPage();
    }
}

void TutorialPopUpController::FinishTutorial() {
    // A second press while the pop-up is closing must not tell the callback again.
    if (IsClosing()) return;
    if (currentModel_ != nullptr) {
        // Copied, so the function being run outlives any change the callback makes to the model.
        // SetUp replaces an empty function, so it can be called unchecked.
        const std::function<void(TutorialType)> finished = currentModel_->OnTutorialFinishCallback();
        finished(currentModel_->CurrentTutorialType());
    }
    ClosePopUp();
}

void TutorialPopUpController::SkipTutorial() { FinishTutorial(); }

bool TutorialPopUpController::OnPrimaryKey() {
    if (currentView_ == nullptr) return false;
    // ShowPage shows either the next button or the close button, so the close button gets its turn
    // when the first press is not taken.
    if (currentView_->nextPageBtn != nullptr && currentView_->nextPageBtn->Press()) return true;
    return currentView_->closeBtn != nullptr && currentView_->closeBtn->Press();
}

bool TutorialPopUpController::OnBackKey() {
    if (currentView_ == nullptr) return false;
    if (currentView_->skipBtn != nullptr && currentView_->skipBtn->Press()) return true;
    return currentView_->closeBtn != nullptr && currentView_->closeBtn->Press();
}
