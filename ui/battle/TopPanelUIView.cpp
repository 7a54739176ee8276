#include "ui/battle/TopPanelUIView.h"

#include "common/CommonExtensions.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ValueToggle.h"

void TopPanelUIView::SetTime(float miliseconds) {
    if (timeCounterText == nullptr) return;
    // A new value every frame: drawn from kept glyphs rather than as a new picture each time.
    timeCounterText->SetDrawnFromGlyphs(true);
    timeCounterText->SetText(CommonExtensions::ToTimeFormatt(miliseconds, TIME_FORMAT));
}

void TopPanelUIView::ShowSpeed(float speed) {
    bool shown = false;
    for (ValueToggle* toggle : speedToggles.Toggles()) {
        const bool on = !shown && toggle->Value() == speed;
        shown = shown || on;
        toggle->SetIsOnWithoutNotify(on);
        toggle->RefreshLook();
    }
}
