#pragma once

#include <cstdint>
#include <optional>

#include "common/SingletonBase.h"
#include "engine/core/SubscriptionList.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/widgets/PointerEventData.h"
#include "engine/widgets/RectTransform.h"

class CarouselScreen;

// The main menu's three screens side by side on one strip: the centre screen, the level select
// on its right and the technology tree on its left. Sliding to a screen shows it at once, moves
// the strip until it sits on the centre point and then hides the screen that was shown.
// Escape on a side screen slides back to the centre, and a horizontal swipe slides one screen
// towards the side the finger came from.
class MainMenuCarouselController : public SingletonBase<MainMenuCarouselController> {
public:
    enum class ScreenType : std::int32_t { MAIN_SCREEN = 0, LVL_SELECT_SCREEN = 1, UPGRADE_SCREEN = 2 };

    CarouselScreen* centerScreeen = nullptr;
    CarouselScreen* rightScreeen = nullptr;
    CarouselScreen* leftScreeen = nullptr;
    // Where the shown screen is placed.
    engine::RectTransform* centerPoint = nullptr;
    // The strip that holds the three screens.
    engine::RectTransform* content = nullptr;
    // Reference pixels between neighbouring screens.
    float spaceBetweenScreens = 0.0f;
    float transitionDurationS = 0.35f;
    // A swipe is a release at least this far (reference pixels) from its press, sideways more
    // than swipeMaxSlope times as much as up or down.
    float swipeMinDistance = 180.0f;
    float swipeMaxSlope = 0.6f;

    ScreenType SelectedScreen() const { return selectedScreen_; }
    CarouselScreen* GetScreen(ScreenType type) const;
    // The screen in the direction of a swipe: the finger moving left brings the right screen.
    static ScreenType NeighbourScreen(ScreenType from, bool fingerMovedLeft);

    void MakeTransitionToScreen(ScreenType target);
    bool IsInTransition() const;

    // Positions on the reference screen, in the centre point's frame: its x in reference pixels.
    static float WorldX(const engine::RectTransform& rect);
    static void SetWorldX(engine::RectTransform& rect, float x);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LayoutNextFrame();
    // Collects each screen's controllers, puts the centre screen on the centre point and shows
    // it, and places the side screens beside it, hidden. Done once: by the frame after the
    // start, or earlier by a slide asked for in the menu's first frame, so that slide is not
    // undone by the layout that follows it.
    void SetupInitialLayout();
    // Reacts to a press released at `releasePoint` (window pixels) when it began at the press.
    void HandleRelease(engine::Vector2 releasePoint);
    bool IsInputBlocked() const;

    void OnKeyDown(const engine::KeyPress& key);
    void OnMouseDown(engine::PointerButton button, engine::Vector2 position);
    void OnMouseUp(engine::PointerButton button, engine::Vector2 position);
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    ScreenType selectedScreen_ = ScreenType::MAIN_SCREEN;
    // The screen that slid out and is hidden when the running slide ends.
    CarouselScreen* leavingScreen_ = nullptr;
    bool pressed_ = false;
    // The finger that holds the press; none for the mouse.
    std::optional<std::int64_t> pressFinger_;
    engine::Vector2 pressPoint_{};
    bool inputAttached_ = false;
    engine::SubscriptionList subscriptions;
    bool laidOut_ = false;
};
