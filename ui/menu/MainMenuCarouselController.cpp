/*
 * Moves a strip of three screens sideways so that the selected one lies at the centre point.
 * Swipes and the Escape key end in MakeTransitionToScreen, which shows the target, slides the
 * strip and hides the old screen when the slide completes. Before the first slide the screens must
 * have been placed and their controllers collected; SetupInitialLayout does both, once. The state
 * shared between calls is the selected screen, the screen still sliding out and the current press.
 */
#include "ui/menu/MainMenuCarouselController.h"

#include <algorithm>
#include <cmath>

#include "content/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/RoutineWaits.h"
#include "ui/framework/UITweens.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/popups/PopUpManager.h"

namespace {

// Reference pixels per local unit of the rectangle's parent.
float ParentScaleX(const engine::RectTransform& rect) {
    // A rectangle 200 wide at local scale 0.5 spans 100 parent units; if it covers 50 reference
    // pixels, the result is 0.5. A width or scale of zero gives 1, so callers can divide by the
    // result.
    const float localWidth = rect.LocalSize().x * rect.GetObject().GetTransform().LocalScale().x;
    if (localWidth == 0.0f) return 1.0f;
    const float scale = rect.ScreenRect().Width() / localWidth;
    return scale != 0.0f ? scale : 1.0f;
}

}  // namespace

CarouselScreen* MainMenuCarouselController::GetScreen(ScreenType type) const {
    switch (type) {
        case ScreenType::MAIN_SCREEN: return centerScreeen;
        case ScreenType::LVL_SELECT_SCREEN: return rightScreeen;
        case ScreenType::UPGRADE_SCREEN: return leftScreeen;
    }
    return nullptr;
}

MainMenuCarouselController::ScreenType MainMenuCarouselController::NeighbourScreen(ScreenType from,
                                                                                   bool fingerMovedLeft) {
    // A finger moving left drags the strip left and brings in the screen on the right. At either
    // end of the strip the same screen is returned, which MakeTransitionToScreen takes as nothing
    // to do.
    switch (from) {
        case ScreenType::MAIN_SCREEN:
            return fingerMovedLeft ? ScreenType::LVL_SELECT_SCREEN : ScreenType::UPGRADE_SCREEN;
        case ScreenType::LVL_SELECT_SCREEN: return fingerMovedLeft ? from : ScreenType::MAIN_SCREEN;
        case ScreenType::UPGRADE_SCREEN: return fingerMovedLeft ? ScreenType::MAIN_SCREEN : from;
    }
    return from;
}

float MainMenuCarouselController::WorldX(const engine::RectTransform& rect) { return rect.ScreenRect().Center().x; }

void MainMenuCarouselController::SetWorldX(engine::RectTransform& rect, float x) {
    // The wanted shift is in reference pixels while anchoredPosition is in parent units, hence the
    // division.
    rect.anchoredPosition.x += (x - WorldX(rect)) / ParentScaleX(rect);
}

void MainMenuCarouselController::MakeTransitionToScreen(ScreenType target) {
    if (target == selectedScreen_) return;
    // A transition may be asked for before LayoutNextFrame has run; the screens are then placed
    // here, and the routine's later call does nothing.
    SetupInitialLayout();
    CarouselScreen* shown = GetScreen(target);
    CarouselScreen* hidden = GetScreen(selectedScreen_);
    // The selection changes as the slide starts, so a swipe made during the slide counts from the
    // screen sliding in.
    selectedScreen_ = target;
    if (shown == nullptr || content == nullptr || centerPoint == nullptr) return;

    // A slide cut short leaves its screen behind: hide it now unless it is coming back.
    engine::TweenManager& tweens = GetEngine().GetTweens();
    // Going from main to level select and back before the slide ends makes main both the leaving
    // and the shown screen, so it stays visible, and level select becomes the one to hide.
    if (tweens.IsTweening(content)) {
        tweens.Kill(content);
        if (leavingScreen_ != nullptr && leavingScreen_ != shown) leavingScreen_->HideScreen();
    }
    leavingScreen_ = nullptr;

    const engine::RectTransform* area = shown->Area();
    if (area == nullptr) return;
    const float centerX = WorldX(*centerPoint);
    const float targetX = WorldX(*area);
    const float distance = std::abs(targetX - centerX) / ParentScaleX(*content);
    // With the centre at 540 and the target at 1660, at scale 1, the distance is 1120 and the
    // strip goes from 0 to -1120. Cut short at -500, the target is at 1160 and the distance 620,
    // which again ends at -1120.
    const float stripX = content->anchoredPosition.x + (targetX > centerX ? -distance : distance);

    shown->ShowScreen();
    AudioManager::PlayIfPresent(AudioContainerSettings::AudioLabel::MM_SCREEN_SWIPE);
    leavingScreen_ = hidden != shown ? hidden : nullptr;
    uitweens::MoveXTo(*content, stripX, transitionDurationS).SetEase(engine::Ease::OutCubic).OnComplete([this] {
        // The field is cleared before HideScreen runs the controllers' code, so a transition
        // started from there keeps the leaving screen it records.
        CarouselScreen* leaving = leavingScreen_;
        leavingScreen_ = nullptr;
        if (leaving != nullptr) leaving->HideScreen();
    });
}

bool MainMenuCarouselController::IsInTransition() const {
    return content != nullptr && GetEngine().GetTweens().IsTweening(content);
}

void MainMenuCarouselController::Start() { StartRoutine(LayoutNextFrame()); }

void MainMenuCarouselController::OnEnable() {
    engine::Input& input = GetEngine().GetInput();
    subscriptions.Add<&MainMenuCarouselController::OnKeyDown>(input.OnKeyDown, this);
    subscriptions.Add<&MainMenuCarouselController::OnMouseDown>(input.OnMouseButtonDown, this);
    subscriptions.Add<&MainMenuCarouselController::OnMouseUp>(input.OnMouseButtonUp, this);
    subscriptions.Add<&MainMenuCarouselController::OnFingerDown>(input.OnFingerDown, this);
    subscriptions.Add<&MainMenuCarouselController::OnFingerUp>(input.OnFingerUp, this);
    inputAttached_ = true;
}

void MainMenuCarouselController::OnDisable() {
    if (!inputAttached_) return;
    subscriptions.Clear();
    inputAttached_ = false;
    // A press begun before the disable must not be joined to a release that comes after the next
    // enable.
    pressed_ = false;
}

engine::Routine MainMenuCarouselController::LayoutNextFrame() {
    co_await engine::NextFrame();
    SetupInitialLayout();
}

void MainMenuCarouselController::SetupInitialLayout() {
    if (laidOut_) return;
    laidOut_ = true;
    // ShowScreen and HideScreen tell only collected controllers, so this has to come before the
    // first of those calls.
    for (CarouselScreen* screen : {centerScreeen, rightScreeen, leftScreeen}) {
        if (screen != nullptr) screen->CollectScreenControllers();
    }
    if (centerPoint == nullptr || centerScreeen == nullptr) return;
    engine::RectTransform* center = centerScreeen->Area();
    if (center == nullptr) return;
    const float centerX = WorldX(*centerPoint);
    // With the centre point's x at 0, a screen 1080 wide and a gap of 40, the offset is 1120;
    // around a centre at 540 the sides go to 1660 and -580.
    const float offset = centerPoint->anchoredPosition.x + center->ScreenRect().Width() + spaceBetweenScreens;
    SetWorldX(*center, centerX);
    centerScreeen->ShowScreen();
    const struct {
        CarouselScreen* screen;
        float x;
    } sides[] = {{rightScreeen, centerX + offset}, {leftScreeen, centerX - offset}};
    for (const auto& side : sides) {
        if (side.screen == nullptr) continue;
        if (engine::RectTransform* area = side.screen->Area()) SetWorldX(*area, side.x);
        // The side screens have not been focused at this point, so this deactivates them without
        // an unfocus notice.
        side.screen->HideScreen();
    }
}

bool MainMenuCarouselController::IsInputBlocked() const {
    const PopUpManager* popUps = PopUpManager::Instance();
    return popUps != nullptr && (popUps->CurrentPopUp() != nullptr || popUps->OverlapPopUp() != nullptr);
}

void MainMenuCarouselController::HandleRelease(engine::Vector2 releasePoint) {
    if (!pressed_) return;
    // The press is used up even when a pop-up blocks the swipe, so it cannot count for a later
    // release.
    pressed_ = false;
    if (IsInputBlocked()) return;
    // Window pixels to reference pixels: the reference screen is scaled uniformly into the window.
    const engine::Vector2 window = GetEngine().ScreenSize();
    // For a reference of 1000 by 2000 and a window of 500 by 1500 the smaller ratio, 0.5, applies,
    // and 60 window pixels count as 120.
    const float scale = std::min(window.x / engine::RectTransform::kReferenceSize.x,
                                 window.y / engine::RectTransform::kReferenceSize.y);
    if (scale <= 0.0f) return;
    const float dx = (releasePoint.x - pressPoint_.x) / scale;
    const float dy = (releasePoint.y - pressPoint_.y) / scale;
    // With a minimum distance of 100 and a slope of 0.5, a move of -200 across and 80 down passes,
    // since 80 is within 100; 120 down would be too steep.
    if (std::abs(dx) < swipeMinDistance || std::abs(dy) > std::abs(dx) * swipeMaxSlope) return;
    MakeTransitionToScreen(NeighbourScreen(selectedScreen_, dx < 0.0f));
}

void MainMenuCarouselController::OnKeyDown(const engine::KeyPress& key) {
    if (key.key != engine::KeyCode::Escape || selectedScreen_ == ScreenType::MAIN_SCREEN || IsInputBlocked()) return;
    MakeTransitionToScreen(ScreenType::MAIN_SCREEN);
}

void MainMenuCarouselController::OnMouseDown(engine::PointerButton button, engine::Vector2 position) {
    if (button != engine::PointerButton::Left) return;
    pressed_ = true;
    // An empty finger id marks the press as the mouse's.
    pressFinger_.reset();
    pressPoint_ = position;
}

void MainMenuCarouselController::OnMouseUp(engine::PointerButton button, engine::Vector2 position) {
    // While a finger's press is recorded, its own release ends the swipe, not a mouse release.
    if (button != engine::PointerButton::Left || pressFinger_.has_value()) return;
    HandleRelease(position);
}

void MainMenuCarouselController::OnFingerDown(const engine::Finger& finger) {
    // A second finger makes the touch a pinch or a slip, not a swipe.
    if (GetEngine().GetInput().TouchCount() > 1) {
        // With the press dropped, HandleRelease ignores the first finger when it lifts.
        pressed_ = false;
        return;
    }
    pressed_ = true;
    pressFinger_ = finger.id;
    pressPoint_ = finger.position;
}

void MainMenuCarouselController::OnFingerUp(const engine::Finger& finger) {
    // An empty pressFinger_ equals no id, so a mouse press is not ended here.
    if (pressFinger_ != finger.id) return;
    HandleRelease(finger.position);
    pressFinger_.reset();
}
