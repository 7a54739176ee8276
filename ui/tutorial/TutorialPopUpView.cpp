/*
 * Builds the tutorial's pages and pagination dots from templates and keeps the buttons, dots and
 * page number in step with the current page. Refresh removes the old widgets, creates the new ones
 * and goes to the first page. With a scroller, a tap on a button or dot moves the scroller, its
 * OnPageChanged event reaches the controller, and the controller calls ShowPage. That path needs
 * AttachEvents to have run; without a scroller, Refresh calls ShowPage itself.
 */
#include "ui/tutorial/TutorialPopUpView.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "ui/tutorial/TutorialPopUpController.h"

void TutorialPopUpView::Refresh(const std::vector<TutorialElement>* elements) {
    // Removes the widgets of an earlier call, so a second Refresh does not add to them.
    Clear();
    if (elements == nullptr || elements->empty()) {
        // With no pages this shows the close button, so the pop-up can still be left.
        ShowPage(0);
        return;
    }
    engine::Engine& engine = GetEngine();
    const auto count = static_cast<float>(elements->size());
    for (std::size_t i = 0; i < elements->size() && paginationParent != nullptr; ++i) {
        engine::Object* dot = engine.Instantiate(paginationPrefab, paginationParent);
        auto* toggle = dot != nullptr ? dot->GetComponent<engine::Toggle>() : nullptr;
        if (toggle == nullptr) {
            engine::Debug::LogError(
                fmt::format("TutorialPopUpView: the dot template \"{}\" has no toggle", paginationPrefab));
            if (dot != nullptr) engine.Destroy(dot);
            // Each dot comes from the same template, so the next one would fail in the same way.
            // The pages are still built.
            break;
        }
        if (auto* rect = dot->GetComponent<engine::RectTransform>()) {
            // Centres the row on its parent: 3 dots with a spacing of 20 stand at (0 - 1) * 20 =
            // -20, 0 and 20.
            rect->SetAnchoredPosition({(static_cast<float>(i) - (count - 1.0f) * 0.5f) * paginationSpacing, 0.0f});
        }
        const int index = static_cast<int>(i);
        // The index is captured by value, because the tap comes long after the loop has ended.
        toggle->OnValueChanged.Subscribe(this, [this, index](bool isOn) { OnPaginationToggle(index, isOn); });
        toggles_.push_back(toggle);
    }
    for (const TutorialElement& element : *elements) {
        engine::Object* created = pagesParent != nullptr ? engine.Instantiate(pagePrefab, pagesParent) : nullptr;
        auto* page = created != nullptr ? created->GetComponent<TutorialPage>() : nullptr;
        if (page == nullptr) {
            engine::Debug::LogError(
                fmt::format("TutorialPopUpView: the page template \"{}\" has no TutorialPage", pagePrefab));
            if (created != nullptr) engine.Destroy(created);
            break;
        }
        page->SetInfo(element);
        pages_.push_back(page);
        // The scroller switches each page after the first off as it is added.
        if (horizontalScroll != nullptr) horizontalScroll->AddPage(*created);
    }
    if (horizontalScroll != nullptr) {
        // Comes after the pages are built, because ShowPage counts pages_ to choose the buttons.
        // The scroller raises its event for page 0 as well, although it was already there.
        horizontalScroll->ScrollToPage(0);
    } else {
        ShowPage(0);
    }
}

void TutorialPopUpView::ShowPage(int index) {
    const int count = static_cast<int>(pages_.size());
    // Of 3 pages, index 2 is the last (2 >= 2). Having no pages counts as the last page too, which
    // hides the next and skip buttons.
    const bool last = count == 0 || index >= count - 1;
    if (nextPageBtn != nullptr) nextPageBtn->GetObject().SetActive(!last);
    if (closeBtn != nullptr) closeBtn->GetObject().SetActive(last);
    if (skipBtn != nullptr) skipBtn->GetObject().SetActive(!last);
    if (prevPageBtn != nullptr) prevPageBtn->GetObject().SetActive(count > 0 && index > 0);
    for (int i = 0; i < static_cast<int>(toggles_.size()); ++i) {
        engine::Toggle* toggle = toggles_[static_cast<std::size_t>(i)];
        // Set silently: a change that notified would call OnPaginationToggle, which scrolls and so
        // leads back here.
        toggle->SetIsOnWithoutNotify(i == index);
        if (auto* look = toggle->GetComponent<engine::Image>()) {
            look->SetColor(i == index ? paginationOnColor : paginationOffColor);
        }
    }
    if (pageNumberText != nullptr) {
        // Indexes start at 0 and the shown number at 1: index 0 of 3 pages reads "1/3".
        pageNumberText->SetText(count > 0 ? fmt::format("{}/{}", index + 1, count) : std::string());
    }
}

void TutorialPopUpView::AttachEvents() {
    // The handlers below keep this plain pointer, so they must be dropped before the controller
    // goes away.
    auto* controller = GetController<TutorialPopUpController>();
    if (controller == nullptr) return;
    if (horizontalScroll != nullptr) {
        subscriptions.Add(horizontalScroll->OnPageChanged, this, [controller](int) { controller->OnPageChanged(); });
    }
    if (nextPageBtn != nullptr) subscriptions.Add(nextPageBtn->OnClick, this, [controller] { controller->NextPage(); });
    if (prevPageBtn != nullptr) {
        subscriptions.Add(prevPageBtn->OnClick, this, [controller] { controller->PreviousPage(); });
    }
    if (closeBtn != nullptr) subscriptions.Add(closeBtn->OnClick, this, [controller] { controller->FinishTutorial(); });
    if (skipBtn != nullptr) subscriptions.Add(skipBtn->OnClick, this, [controller] { controller->SkipTutorial(); });
}

void TutorialPopUpView::DettachEvents() { subscriptions.Clear(); }

// Drops the handlers before the base class takes its part down.
void TutorialPopUpView::OnDestroy() {
    DettachEvents();
    PopUpView::OnDestroy();
}

// Destroys the page and dot objects first and empties the lists last, as the lists are what the
// loops walk. Objects already destroyed, for instance along with their parent, are skipped.
void TutorialPopUpView::Clear() {
    // The scroller holds the pages when there is one, and lets them go.
    if (horizontalScroll != nullptr) {
        horizontalScroll->ClearPages();
    } else {
        for (TutorialPage* page : pages_) {
            if (!page->GetObject().IsDestroyed()) GetEngine().Destroy(&page->GetObject());
        }
    }
    for (engine::Toggle* toggle : toggles_) {
        if (!toggle->GetObject().IsDestroyed()) GetEngine().Destroy(&toggle->GetObject());
    }
    pages_.clear();
    toggles_.clear();
}

void TutorialPopUpView::OnPaginationToggle(int index, bool isOn) {
    // A tap on the current page's dot would switch it off; it stays on.
    static_cast<void>(isOn);
    // Scrolling to the page already shown still raises OnPageChanged, and ShowPage then switches
    // the tapped dot back on.
    if (horizontalScroll != nullptr) horizontalScroll->ScrollToPage(index);
}
