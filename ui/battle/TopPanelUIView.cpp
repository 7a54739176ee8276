#include "ui/battle/TopPanelUIView.h"

#include <cmath>

#include "common/CommonExtensions.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ValueToggle.h"

std::int64_t TopPanelUIView::ShownClockMs(float miliseconds) {
    // Rounded as the duration text rounds; NaN and huge values show zero time; a day wraps.
    const double rounded = std::round(static_cast<double>(miliseconds));
    const std::int64_t totalMs =
        std::isfinite(rounded) && std::fabs(rounded) < 9.0e15 ? static_cast<std::int64_t>(rounded) : 0;
    constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;
    return ((totalMs % kMsPerDay) + kMsPerDay) % kMsPerDay;
}

std::string TopPanelUIView::ClockText(float miliseconds) {
    // TIME_FORMAT written digit by digit: the clock changes every frame, and the general
    // duration text costs several formatting calls and strings each time.
    const std::int64_t ms = ShownClockMs(miliseconds);
    const auto minute = static_cast<int>((ms / 60000) % 60);
    const auto second = static_cast<int>((ms / 1000) % 60);
    const auto milli = static_cast<int>(ms % 1000);
    const char text[] = {static_cast<char>('0' + minute / 10),
                         static_cast<char>('0' + minute % 10),
                         ':',
                         static_cast<char>('0' + second / 10),
                         static_cast<char>('0' + second % 10),
                         ':',
                         static_cast<char>('0' + milli / 100),
                         static_cast<char>('0' + milli / 10 % 10),
                         static_cast<char>('0' + milli % 10)};
    return std::string(text, sizeof(text));
}

void TopPanelUIView::SetTime(float miliseconds) {
    if (timeCounterText == nullptr) return;
    // A new value every frame: drawn from kept glyphs rather than as a new picture each time.
    timeCounterText->SetDrawnFromGlyphs(true);
    // Written only when what it shows changes (a paused clock, or a frame shorter than a
    // millisecond, leaves it as it is).
    const std::int64_t shown = ShownClockMs(miliseconds);
    if (timeCounterText == shownOn && shown == shownMs && timeCounterText->GetText() == shownText) return;
    shownOn = timeCounterText;
    shownMs = shown;
    shownText = ClockText(miliseconds);
    timeCounterText->SetText(shownText);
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
