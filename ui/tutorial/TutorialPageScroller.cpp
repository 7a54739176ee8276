/*
 * Keeps a list of pages with one of them active. ScrollToPage does every move and tells the
 * listeners of OnPageChanged.
 */
#include "ui/tutorial/TutorialPageScroller.h"

#include <algorithm>

#include "engine/core/Engine.h"

void TutorialPageScroller::AddPage(engine::Object& page) {
    // The list is still empty for the first page alone, so that one starts active, matching
    // currentPage_ 0.
    page.SetActive(pages_.empty());
    pages_.push_back(&page);
}

engine::Object* TutorialPageScroller::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].Get();
}

void TutorialPageScroller::ClearPages() {
    for (const engine::Ref<engine::Object>& page : pages_) {
        if (engine::Object* live = page.Get()) GetEngine().Destroy(live);
    }
    pages_.clear();
    currentPage_ = 0;
}

void TutorialPageScroller::ScrollToPage(int index) {
    if (pages_.empty()) return;
    // With 3 pages, 3 becomes 2 and -1 becomes 0. The clamp needs at least one page, hence the
    // return above.
    currentPage_ = std::clamp(index, 0, PageCount() - 1);
    for (int i = 0; i < PageCount(); ++i) {
        engine::Object* page = Page(i);
        if (page != nullptr && page->ActiveSelf() != (i == currentPage_)) page->SetActive(i == currentPage_);
    }
    OnPageChanged.Raise(currentPage_);
}
