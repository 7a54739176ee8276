#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Pages side by side, snapped to one: only the current page is active, so only it is drawn and
// tapped. Moving past the first or the last page stays there.
class TutorialPageScroller : public engine::Behaviour {
public:
    // Raised with the new page's index whenever the current page changes.
    engine::Event<int> OnPageChanged;

    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    bool IsLastPage() const { return currentPage_ == PageCount() - 1; }
    // The page at `index`, or none.
    engine::Object* Page(int index) const;

    void AddPage(engine::Object& page);
    // Destroys the pages.
    void ClearPages();
    // Clamped to the pages there are; raises OnPageChanged also when the page stays.
    void ScrollToPage(int index);
    void NextPage() { ScrollToPage(currentPage_ + 1); }
    void PreviousPage() { ScrollToPage(currentPage_ - 1); }

private:
    std::vector<engine::Ref<engine::Object>> pages_;
    int currentPage_ = 0;
};
