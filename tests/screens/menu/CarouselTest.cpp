/*
 * Drives a strip of three menu screens through frames, direct slides, the Escape key and swipes,
 * and checks where the screens sit, which are shown and in what order they gain and lose focus.
 * The main screen is the centre, the level select lies to its right and the upgrade tree to its
 * left. Asking for a slide changes the selected screen, shows it and focuses it at once, while the
 * screen left behind is hidden and unfocused only when the slide ends. The tests that slide or
 * swipe call Settle first, because the screens do not reach their places in the first frame. The
 * journal collects the focus changes and is cleared wherever only later ones count.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuCarouselFixture.h"
#include "engine/input/Input.h"
#include "ui/framework/UITemplates.h"
#include "ui/popups/PopUpManager.h"

namespace {

using menutest::CarouselStrip;
using menutest::ScreenType;
using Journal = std::vector<std::string>;

// Together with kSpace this gives the distance between the centres of two neighbouring screens,
// and so how far the strip moves for one screen.
constexpr float kCarouselWidth = 1920.0f;

TEST(CarouselTest, OneFrameAfterTheStartTheCentreScreenSitsOnTheCentrePointWithTheSidesBesideItHidden) {
    CarouselStrip strip;
    // The screens are built on top of each other; nothing moves in the first frame.
    strip.engine.Tick();
    // The level select stands for the sides here: it is still on the centre point and visible, and
    // the empty journal shows that no screen has been focused yet.
    EXPECT_FLOAT_EQ(strip.X(ScreenType::LVL_SELECT_SCREEN), strip.CenterX());
    EXPECT_TRUE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
    EXPECT_TRUE(strip.journal.empty());

    // The second frame lays the screens out, hides the sides and focuses the centre, so a test
    // that slid after a single frame would start from screens still in a pile.
    strip.engine.Tick();
    const float offset = kCarouselWidth + CarouselStrip::kSpace;
    EXPECT_FLOAT_EQ(strip.X(ScreenType::MAIN_SCREEN), strip.CenterX());
    EXPECT_FLOAT_EQ(strip.X(ScreenType::LVL_SELECT_SCREEN), strip.CenterX() + offset);
    EXPECT_FLOAT_EQ(strip.X(ScreenType::UPGRADE_SCREEN), strip.CenterX() - offset);
    EXPECT_TRUE(strip.Shown(ScreenType::MAIN_SCREEN));
    EXPECT_FALSE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
    EXPECT_FALSE(strip.Shown(ScreenType::UPGRADE_SCREEN));
    EXPECT_EQ(strip.journal, Journal{"focus Center"}) << "the hidden sides were never focused";
    EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
    for (ScreenType type : {ScreenType::MAIN_SCREEN, ScreenType::LVL_SELECT_SCREEN, ScreenType::UPGRADE_SCREEN}) {
        EXPECT_EQ(strip.Screen(type).screenControllers.size(), 1u) << "the controller below the screen is collected";
    }
}

// Asks for the selected screen twice, once with the strip at 0 and once with it moved to the tree.
// The second half matters because a needless move back to 0 would go unnoticed at the centre.
TEST(CarouselTest, SlidingToTheSelectedScreenDoesNothing) {
    CarouselStrip strip;
    strip.Settle();
    strip.journal.clear();
    strip.carousel->MakeTransitionToScreen(ScreenType::MAIN_SCREEN);
    EXPECT_FALSE(strip.carousel->IsInTransition());
    strip.FinishSlide();
    EXPECT_FLOAT_EQ(strip.content->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(strip.journal.empty());
    EXPECT_TRUE(strip.Shown(ScreenType::MAIN_SCREEN));

    strip.SlideFully(ScreenType::UPGRADE_SCREEN);
    strip.journal.clear();
    // Read after the slide to the tree has ended, so the strip is one screen away from 0 and any
    // further movement shows as a difference.
    const float stripX = strip.content->anchoredPosition.x;
    strip.carousel->MakeTransitionToScreen(ScreenType::UPGRADE_SCREEN);
    strip.FinishSlide();
    EXPECT_FLOAT_EQ(strip.content->anchoredPosition.x, stripX);
    EXPECT_TRUE(strip.journal.empty());
}

// This slide crosses two screens, from one end of the strip to the other, so it also proves that
// the centre in between is neither shown nor focused on the way.
TEST(CarouselTest, FromTheLevelSelectToTheTreeTheTreeShowsAtOnceAndTheLevelSelectHidesWhenTheSlideEnds) {
    CarouselStrip strip;
    strip.Settle();
    strip.SlideFully(ScreenType::LVL_SELECT_SCREEN);
    ASSERT_FALSE(strip.Shown(ScreenType::MAIN_SCREEN));
    strip.journal.clear();

    // No frame runs between this call and the next four checks, so they see only what the call
    // itself does.
    strip.carousel->MakeTransitionToScreen(ScreenType::UPGRADE_SCREEN);
    EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::UPGRADE_SCREEN);
    EXPECT_TRUE(strip.Shown(ScreenType::UPGRADE_SCREEN));
    EXPECT_EQ(strip.journal, Journal{"focus Left"});
    EXPECT_FALSE(strip.Shown(ScreenType::MAIN_SCREEN)) << "the centre passes by without being shown";

    // Half of the slide time has passed: the old screen must still be drawn, or the strip would
    // show a gap where it was.
    uitest::RunSeconds(strip.engine, CarouselStrip::kSlideS * 0.5f);
    EXPECT_TRUE(strip.Shown(ScreenType::LVL_SELECT_SCREEN)) << "still in view while the strip moves";
    EXPECT_TRUE(strip.carousel->IsInTransition());

    strip.FinishSlide();
    EXPECT_FALSE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
    // The order is the rule here: the new screen is focused when the slide starts, the old one
    // loses focus when it ends, so both are focused in between.
    EXPECT_EQ(strip.journal, (Journal{"focus Left", "unfocus Right"}));
    EXPECT_NEAR(strip.X(ScreenType::UPGRADE_SCREEN), strip.CenterX(), 0.01f);
}

// A path of slides, each run to its end: the last target sits on the centre point, alone in view.
struct SlidePathCase {
    const char* name;
    // Targets in the order they are visited. It must not be empty, since the test takes its last
    // entry as the expected screen.
    std::vector<ScreenType> path;
    // Strip position at the end, in screens of width plus space.
    float stripScreens;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SlidePathCase& slide, std::ostream* out) { *out << slide.name; }

class CarouselSlidePathTest : public ::testing::TestWithParam<SlidePathCase> {};

TEST_P(CarouselSlidePathTest, TheLastTargetEndsOnTheCentrePointAloneInView) {
    const SlidePathCase& slide = GetParam();
    CarouselStrip strip;
    strip.Settle();
    for (ScreenType target : slide.path) strip.SlideFully(target);
    const ScreenType last = slide.path.back();
    EXPECT_EQ(strip.carousel->SelectedScreen(), last);
    EXPECT_NEAR(strip.X(last), strip.CenterX(), 0.01f);
    // The strip moves against the side its target lies on. The level select sits one screen to the
    // right, so the strip ends at -1 times width plus space to bring it to the centre point; the
    // tree on the left needs +1.
    EXPECT_NEAR(strip.content->anchoredPosition.x, slide.stripScreens * (kCarouselWidth + CarouselStrip::kSpace),
                0.01f);
    // Checks all three screens, so a screen passed earlier on the path and left visible fails as
    // well as a hidden target.
    for (ScreenType type : {ScreenType::MAIN_SCREEN, ScreenType::LVL_SELECT_SCREEN, ScreenType::UPGRADE_SCREEN}) {
        EXPECT_EQ(strip.Shown(type), type == last) << static_cast<int>(type);
    }
}

// In the last path the strip goes from 0 to 1, then to -1 and back to 0, so an error that builds
// up from slide to slide would show in the final position.
INSTANTIATE_TEST_SUITE_P(
    Paths, CarouselSlidePathTest,
    ::testing::Values(
        SlidePathCase{"ToLevelSelect", {ScreenType::LVL_SELECT_SCREEN}, -1.0f},
        SlidePathCase{"ToTree", {ScreenType::UPGRADE_SCREEN}, 1.0f},
        SlidePathCase{"TreeAndBack", {ScreenType::UPGRADE_SCREEN, ScreenType::MAIN_SCREEN}, 0.0f},
        SlidePathCase{"LevelSelectToTree", {ScreenType::LVL_SELECT_SCREEN, ScreenType::UPGRADE_SCREEN}, 1.0f},
        SlidePathCase{"TreeToLevelSelectAndBack",
                      {ScreenType::UPGRADE_SCREEN, ScreenType::LVL_SELECT_SCREEN, ScreenType::MAIN_SCREEN},
                      0.0f}),
    [](const ::testing::TestParamInfo<SlidePathCase>& info) { return std::string(info.param.name); });

// Each case has its own scope, so the first strip and its engine are gone before the second is
// built.
TEST(CarouselTest, ASlideCutShortHidesTheScreenItLeftUnlessItComesBack) {
    {
        CarouselStrip strip;
        strip.Settle();
        strip.carousel->MakeTransitionToScreen(ScreenType::LVL_SELECT_SCREEN);
        uitest::RunFrames(strip.engine, 3);
        // Turns round while the first slide is still running. Two screens now have to go, the
        // centre that was being left and the level select that was being reached, though neither
        // slide away from them began from rest on both.
        strip.carousel->MakeTransitionToScreen(ScreenType::UPGRADE_SCREEN);
        strip.FinishSlide();
        EXPECT_FALSE(strip.Shown(ScreenType::MAIN_SCREEN));
        EXPECT_FALSE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
        EXPECT_TRUE(strip.Shown(ScreenType::UPGRADE_SCREEN));
        EXPECT_NEAR(strip.X(ScreenType::UPGRADE_SCREEN), strip.CenterX(), 0.01f);
    }
    {
        CarouselStrip strip;
        strip.Settle();
        strip.carousel->MakeTransitionToScreen(ScreenType::LVL_SELECT_SCREEN);
        uitest::RunFrames(strip.engine, 3);
        // Drops the focus of the level select from the first slide, so the journal shows only what
        // turning back causes.
        strip.journal.clear();
        strip.carousel->MakeTransitionToScreen(ScreenType::MAIN_SCREEN);
        strip.FinishSlide();
        EXPECT_TRUE(strip.Shown(ScreenType::MAIN_SCREEN)) << "the centre came back before it was hidden";
        EXPECT_FALSE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
        EXPECT_NEAR(strip.X(ScreenType::MAIN_SCREEN), strip.CenterX(), 0.01f);
        EXPECT_EQ(strip.journal, Journal{"unfocus Right"}) << "the centre was never unfocused, so not focused again";
    }
}

// Three slides are asked for, three frames apart, yet the journal holds one focus and one unfocus.
// The return to the centre is itself cut short before the level select is hidden, so that screen
// keeps its focus and the third slide has nothing to focus again.
TEST(CarouselTest, ToAndFroCutShortFocusesAndUnfocusesEachScreenInTurn) {
    CarouselStrip strip;
    strip.Settle();
    strip.journal.clear();
    for (ScreenType target : {ScreenType::LVL_SELECT_SCREEN, ScreenType::MAIN_SCREEN, ScreenType::LVL_SELECT_SCREEN}) {
        strip.carousel->MakeTransitionToScreen(target);
        uitest::RunFrames(strip.engine, 3);
    }
    strip.FinishSlide();
    EXPECT_EQ(strip.journal, (Journal{"focus Right", "unfocus Center"}));
    EXPECT_TRUE(strip.Shown(ScreenType::LVL_SELECT_SCREEN));
    EXPECT_FALSE(strip.Shown(ScreenType::MAIN_SCREEN));
    EXPECT_TRUE(strip.Screen(ScreenType::LVL_SELECT_SCREEN).IsFocused());
    EXPECT_FALSE(strip.Screen(ScreenType::MAIN_SCREEN).IsFocused());
}

TEST(CarouselTest, EscapeOnASideScreenSlidesToTheCentreUnlessAPopUpIsShown) {
    CarouselStrip strip;
    // Templates are registered before the pop-up manager is instantiated by its type name and
    // later asked for a pop-up.
    UITemplates::Register(strip.engine.GetTemplates());
    auto* popUps = strip.engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
    strip.Settle();
    // Queues the key and runs one frame, so the carousel has dealt with it when the lambda
    // returns; the slide it may start is still under way.
    const auto escape = [&strip] {
        strip.input->QueueGameKey({engine::KeyCode::Escape});
        strip.engine.Tick();
    };

    // On the centre there is nowhere to go back to, so Escape must not even start a slide.
    escape();
    EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
    EXPECT_FALSE(strip.carousel->IsInTransition());

    for (ScreenType side : {ScreenType::LVL_SELECT_SCREEN, ScreenType::UPGRADE_SCREEN}) {
        strip.SlideFully(side);
        strip.input->QueueGameKey({engine::KeyCode::Space});
        strip.engine.Tick();
        EXPECT_EQ(strip.carousel->SelectedScreen(), side) << "another key does nothing";
        escape();
        EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
        // Ends the slide home before the next side is tried, so each round starts from a resting
        // strip.
        strip.FinishSlide();
        EXPECT_NEAR(strip.X(ScreenType::MAIN_SCREEN), strip.CenterX(), 0.01f);
    }

    strip.SlideFully(ScreenType::LVL_SELECT_SCREEN);
    // An assertion rather than an expectation: without a pop-up on show, the check below would say
    // nothing about who gets the key.
    ASSERT_NE(popUps->ShowLoadingPopUp(1.0f), nullptr);
    escape();
    EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::LVL_SELECT_SCREEN) << "Escape belongs to the pop-up";
}

// A press and a release, by mouse or by finger, in window pixels.
struct SwipeCase {
    const char* name;
    ScreenType from;
    // Window size the strip is built with. It sets how many reference pixels one window pixel is
    // worth.
    engine::Vector2 window;
    engine::Vector2 press;
    engine::Vector2 release;
    // True sends the gesture as finger events, false as the left mouse button; both must lead to
    // the same rules.
    bool finger;
    // Screen selected after the release. It equals from when the gesture does not count as a swipe
    // or there is no screen further on.
    ScreenType expected;
};

void PrintTo(const SwipeCase& swipe, std::ostream* out) { *out << swipe.name; }

class CarouselSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

// Plays one gesture over two frames, the press in the first and the movement with the release in
// the second, then checks the selection at once and the position after any slide has ended.
TEST_P(CarouselSwipeTest, AWideEnoughSidewaysSwipeSlidesOneScreen) {
    const SwipeCase& swipe = GetParam();
    CarouselStrip strip(swipe.window);
    strip.Settle();
    if (swipe.from != ScreenType::MAIN_SCREEN) strip.SlideFully(swipe.from);
    if (swipe.finger) {
        // The finger keeps the id 7 from press to release, which ties the events together as one
        // touch.
        strip.input->QueueFinger(engine::PointerInput::Kind::Down, 7, swipe.press);
        strip.engine.Tick();
        strip.input->QueueFinger(engine::PointerInput::Kind::Move, 7, swipe.release);
        strip.input->QueueFinger(engine::PointerInput::Kind::Up, 7, swipe.release);
    } else {
        strip.input->QueueMouseButton(engine::PointerButton::Left, true, swipe.press);
        strip.engine.Tick();
        strip.input->QueueMouseMove(swipe.release);
        strip.input->QueueMouseButton(engine::PointerButton::Left, false, swipe.release);
    }
    strip.engine.Tick();
    EXPECT_EQ(strip.carousel->SelectedScreen(), swipe.expected);
    strip.FinishSlide();
    // Holds for taps too: the strip must still rest on the screen it started from.
    EXPECT_NEAR(strip.X(swipe.expected), strip.CenterX(), 0.01f);
}

// As wide as the reference screen, so distances in the cases for this window are reference pixels
// as they stand.
constexpr engine::Vector2 kFullWindow{1920.0f, 1080.0f};
// One pixel here is 1920 / 1280 = 1.5 reference pixels.
constexpr engine::Vector2 kSmallWindow{1280.0f, 720.0f};

// In the full window, 1200 to 900 is 300 to the left with 20 of height and counts as a swipe,
// while 1000 to 880 is only 120 and does not. 1200,300 to 900,600 goes as far down as across, so
// it is refused in spite of its width. 600 to the left on the level select stays put, as the strip
// does not wrap round. The small-window cases place the least width above 150 and at no more than
// 225 reference pixels.
INSTANTIATE_TEST_SUITE_P(Swipes, CarouselSwipeTest,
                         ::testing::Values(SwipeCase{"LeftBringsTheLevelSelect",
                                                     ScreenType::MAIN_SCREEN,
                                                     kFullWindow,
                                                     {1200, 500},
                                                     {900, 520},
                                                     false,
                                                     ScreenType::LVL_SELECT_SCREEN},
                                           SwipeCase{"RightBringsTheTree",
                                                     ScreenType::MAIN_SCREEN,
                                                     kFullWindow,
                                                     {700, 500},
                                                     {1000, 480},
                                                     false,
                                                     ScreenType::UPGRADE_SCREEN},
                                           SwipeCase{"RightFromTheLevelSelectReturns",
                                                     ScreenType::LVL_SELECT_SCREEN,
                                                     kFullWindow,
                                                     {700, 500},
                                                     {1000, 500},
                                                     true,
                                                     ScreenType::MAIN_SCREEN},
                                           SwipeCase{"LeftFromTheTreeReturns",
                                                     ScreenType::UPGRADE_SCREEN,
                                                     kFullWindow,
                                                     {1200, 500},
                                                     {900, 500},
                                                     true,
                                                     ScreenType::MAIN_SCREEN},
                                           SwipeCase{"LeftPastTheLastScreenStays",
                                                     ScreenType::LVL_SELECT_SCREEN,
                                                     kFullWindow,
                                                     {1200, 500},
                                                     {600, 500},
                                                     false,
                                                     ScreenType::LVL_SELECT_SCREEN},
                                           SwipeCase{"TooShortIsATap",
                                                     ScreenType::MAIN_SCREEN,
                                                     kFullWindow,
                                                     {1000, 500},
                                                     {880, 500},
                                                     false,
                                                     ScreenType::MAIN_SCREEN},
                                           SwipeCase{"TooSteepIsAScroll",
                                                     ScreenType::MAIN_SCREEN,
                                                     kFullWindow,
                                                     {1200, 300},
                                                     {900, 600},
                                                     true,
                                                     ScreenType::MAIN_SCREEN},
                                           // 150 window pixels of a 1280-wide window are 225 reference pixels: a swipe.
                                           SwipeCase{"MeasuredOnTheReferenceScreen",
                                                     ScreenType::MAIN_SCREEN,
                                                     kSmallWindow,
                                                     {800, 300},
                                                     {650, 300},
                                                     true,
                                                     ScreenType::LVL_SELECT_SCREEN},
                                           // 150 reference pixels are 100 window pixels there: a tap.
                                           SwipeCase{"ShortInASmallWindow",
                                                     ScreenType::MAIN_SCREEN,
                                                     kSmallWindow,
                                                     {800, 300},
                                                     {700, 300},
                                                     false,
                                                     ScreenType::MAIN_SCREEN}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// The first finger travels from 1200 to 800, 400 pixels to the left and wide enough for a swipe on
// its own. The second finger is lifted before it, so a touch must stay ruled out even when one
// finger remains at the end.
TEST(CarouselTest, ASecondFingerTurnsTheTouchIntoNoSwipe) {
    CarouselStrip strip;
    strip.Settle();
    strip.input->QueueFinger(engine::PointerInput::Kind::Down, 1, {1200, 500});
    strip.input->QueueFinger(engine::PointerInput::Kind::Down, 2, {1300, 500});
    strip.engine.Tick();
    strip.input->QueueFinger(engine::PointerInput::Kind::Up, 2, {1300, 500});
    strip.input->QueueFinger(engine::PointerInput::Kind::Up, 1, {800, 500});
    strip.engine.Tick();
    EXPECT_EQ(strip.carousel->SelectedScreen(), ScreenType::MAIN_SCREEN);
}

// Looks the carousel up right after the strip is built, without waiting for Settle.
TEST(CarouselTest, TheAccessorFindsTheLiveCarousel) {
    CarouselStrip strip;
    EXPECT_EQ(MainMenuCarouselController::Instance(), strip.carousel);
}

}  // namespace
