#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/framework/UIView.h"
#include "ui/framework/ValueToggleGroup.h"

namespace engine {
class Text;
}
class ButtonBase;
class PauseBanner;

// The battle top panel: the clock, the game-speed selector, the menu button and the banner
// shown while the player has paused the battle.
class TopPanelUIView : public UIView {
public:
    static constexpr std::string_view TIME_FORMAT = "mm:ss:fff";

    engine::Text* timeCounterText = nullptr;
    ButtonBase* menuButton = nullptr;
    PauseBanner* pauseBanner = nullptr;

    ValueToggleGroup& SpeedToggles() { return speedToggles; }

    void SetTime(float miliseconds);
    // The clock as TIME_FORMAT shows it.
    static std::string ClockText(float miliseconds);
    // Switches on the first toggle of the value, the others off, without reports.
    void ShowSpeed(float speed);

private:
    // The milliseconds of the day the clock shows.
    static std::int64_t ShownClockMs(float miliseconds);

    ValueToggleGroup speedToggles;
    // What was written last, and on which text (a rebuilt panel has a new one).
    const engine::Text* shownOn = nullptr;
    std::int64_t shownMs = -1;
    std::string shownText;
};
