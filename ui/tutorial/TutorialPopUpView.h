#pragma once

#include <string>
#include <vector>

#include "content/TutorialElement.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/popups/PopUpView.h"
#include "ui/tutorial/TutorialPage.h"
#include "ui/tutorial/TutorialPageScroller.h"

// The tutorial's pages: one page made from pagePrefab per element under pagesParent, one dot
// (a toggle made from paginationPrefab) per page under paginationParent, side by side, and the
// page number ("2/4") in pageNumberText. The next button leads through the pages; on the last
// page the close button stands in its place, and the skip button goes. The previous button is
// hidden on the first page.
// Tapping a dot goes to its page.
class TutorialPopUpView : public PopUpView {
public:
    std::string pagePrefab;
    engine::Object* pagesParent = nullptr;
    std::string paginationPrefab;
    engine::Object* paginationParent = nullptr;
    TutorialPageScroller* horizontalScroll = nullptr;
    engine::Button* nextPageBtn = nullptr;
    engine::Button* prevPageBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* skipBtn = nullptr;
    engine::Text* pageNumberText = nullptr;
    // Dots: their spacing in reference pixels and the looks of the current page's and the others'.
    float paginationSpacing = 44.0f;
    engine::Color paginationOnColor = engine::Color::White();
    engine::Color paginationOffColor = engine::Color::White();

    const std::vector<TutorialPage*>& Pages() const { return pages_; }
    const std::vector<engine::Toggle*>& PaginationToggles() const { return toggles_; }

    // Builds the pages and the dots of the elements (none: an empty pop-up) and shows the first.
    void Refresh(const std::vector<TutorialElement>* elements);
    // Buttons and dots for the scroller's current page.
    void ShowPage(int index);

    void AttachEvents() override;
    void DettachEvents() override;

protected:
    void OnDestroy() override;

private:
    void Clear();
    void OnPaginationToggle(int index, bool isOn);

    std::vector<TutorialPage*> pages_;
    std::vector<engine::Toggle*> toggles_;
};
