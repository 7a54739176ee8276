/*
 * Checks how raw finger, mouse and wheel input turns into gestures. Lists of steps are fed to an
 * engine's input, the manager's events are written down as text in the order they are raised, and
 * that record is compared whole with the expected list, so an extra, missing or misplaced event
 * fails the case. Releases and wheel notches are reported without a frame passing, while holds and
 * pinches need one, which is why frames are steps of their own. The last tests look at the
 * manager's state queries and at detaching.
 */
#include "flow/InputManager.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace {

// One thing the devices do, or one frame passing.
struct GestureStep {
    // The kind has no default, so it comes first in a step's braces. Fields a kind does not use
    // keep their defaults, and Run does not read them for that kind.
    enum Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, Wheel, Frame } kind;
    std::int64_t id = 0;
    engine::Vector2 at{};
    engine::PointerButton button = engine::PointerButton::Left;
    float notches = 0.0f;
};

GestureStep FingerDownStep(std::int64_t id, float x, float y) { return {GestureStep::FingerDown, id, {x, y}}; }
GestureStep FingerMoveStep(std::int64_t id, float x, float y) { return {GestureStep::FingerMove, id, {x, y}}; }
GestureStep FingerUpStep(std::int64_t id, float x, float y) { return {GestureStep::FingerUp, id, {x, y}}; }
GestureStep MouseButtonStep(bool down, engine::PointerButton button, float x, float y) {
    return {down ? GestureStep::MouseDown : GestureStep::MouseUp, 0, {x, y}, button};
}
GestureStep MouseMoveStep(float x, float y) { return {GestureStep::MouseMove, 0, {x, y}}; }
// The fields are filled by position, so a button has to be written to reach the notches; Run
// ignores it for a wheel step.
GestureStep WheelStep(float notches) { return {GestureStep::Wheel, 0, {}, engine::PointerButton::Left, notches}; }
GestureStep FrameStep() { return {GestureStep::Frame}; }

struct GestureCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold nothing
    // but letters, digits and underscores.
    std::string name;
    std::vector<GestureStep> steps;
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes, so it has to stay in the same namespace as GestureCase.
void PrintTo(const GestureCase& gesture, std::ostream* out) { *out << gesture.name; }

// An input manager attached to the engine's input, whose every event is written down.
class InputGestureFixture {
public:
    // The handlers capture this, so a fixture must stay at its address while the manager can raise
    // events. One frame passes before any step, and whatever it raised would show up at the front
    // of the record.
    InputGestureFixture() {
        manager = engine.CreateObject("Managers")->AddComponent<InputManager>();
        manager->AttachEvents();
        manager->OnMouseLeftClick.Subscribe([this](engine::Vector2 p) { Note("click", p); });
        manager->OnMouseLeftHold.Subscribe([this](engine::Vector2 p) { Note("hold", p); });
        manager->OnMouseLeftUp.Subscribe([this](engine::Vector2 p) { Note("up", p); });
        manager->OnMouseRightUp.Subscribe([this](engine::Vector2 p) { Note("right up", p); });
        manager->OnMouseRightClick.Subscribe([this](engine::Vector2 p) { Note("right click", p); });
        manager->OnMouseScrollChanged.Subscribe([this](float v) { seen.push_back(fmt::format("scroll {:.4f}", v)); });
        manager->OnPinchOpenGesture.Subscribe([this](float v) { seen.push_back(fmt::format("open {:.4f}", v)); });
        manager->OnPinchCloseGesture.Subscribe([this](float v) { seen.push_back(fmt::format("close {:.4f}", v)); });
        manager->OnOneOfFingersUp.Subscribe([this]() { seen.push_back("one finger up"); });
        engine.Tick();
    }

    // Can be called several times on one fixture: fingers that are down and a pinch that is under
    // way carry over from one call to the next. Only a Frame step moves the engine on, so two
    // finger steps in a row fall within the same frame.
    void Run(const std::vector<GestureStep>& steps) {
        engine::Input& input = engine.GetInput();
        for (const GestureStep& step : steps) {
            switch (step.kind) {
                case GestureStep::FingerDown: input.FingerDown(step.id, step.at); break;
                case GestureStep::FingerMove: input.FingerMove(step.id, step.at); break;
                case GestureStep::FingerUp: input.FingerUp(step.id, step.at); break;
                case GestureStep::MouseDown: input.MouseButton(step.button, true, step.at); break;
                case GestureStep::MouseMove: input.MouseMove(step.at); break;
                case GestureStep::MouseUp: input.MouseButton(step.button, false, step.at); break;
                case GestureStep::Wheel: input.MouseWheel(step.notches); break;
                case GestureStep::Frame: engine.Tick(); break;
            }
        }
    }

    // Whole coordinates are printed without a decimal part, so a click at (100, 200) is recorded
    // as "click 100 200". The float events use four fixed decimals instead, to give ratios such as
    // 100/106 one spelling.
    void Note(const char* what, engine::Vector2 p) { seen.push_back(fmt::format("{} {} {}", what, p.x, p.y)); }

    engine::Engine engine;
    InputManager* manager = nullptr;
    std::vector<std::string> seen;
};

class InputGestureTest : public ::testing::TestWithParam<GestureCase> {};

// Each case gets a fixture of its own, so no finger or pinch is left over from another case.
TEST_P(InputGestureTest, RaisesTheGesturesInOrder) {
    InputGestureFixture fixture;
    fixture.Run(GetParam().steps);
    EXPECT_EQ(fixture.seen, GetParam().expected);
}

using engine::PointerButton;

// Pinch values are ratios of distances. Fingers going from 100 to 106 apart give open 100/106 =
// 0.9434; going from 200 to 150 gives close -(150/200) = -0.7500. A change of 4 is too small to
// report and one of 6 is enough, measured from the last distance taken and not from the last
// frame: 100, 103, 97, 94 stays silent until 94, then reports -0.9400. The first frame with two
// fingers only measures. With three fingers down there is no pinch, and the first finger holds.
INSTANTIATE_TEST_SUITE_P(
    Gestures, InputGestureTest,
    ::testing::Values(
        GestureCase{"OneFingerClicksHoldsEveryFrameAndReleases",
                    {FingerDownStep(1, 100, 200), FrameStep(), FingerMoveStep(1, 110, 200), FrameStep(),
                     FingerUpStep(1, 110, 210), FrameStep()},
                    {"click 100 200", "hold 100 200", "hold 110 200", "up 110 210"}},
        GestureCase{"ASecondFingerTurnsThePressIntoAPinchThatWaitsForTheThreshold",
                    {FingerDownStep(1, 100, 100), FingerDownStep(2, 200, 100), FrameStep(), FingerMoveStep(2, 204, 100),
                     FrameStep(), FingerMoveStep(2, 206, 100), FrameStep()},
                    {"click 100 100", "open 0.9434"}},
        GestureCase{"FingersMovingTogetherReportAClose",
                    {FingerDownStep(1, 100, 100), FingerDownStep(2, 300, 100), FrameStep(), FingerMoveStep(2, 250, 100),
                     FrameStep(), FrameStep()},
                    {"click 100 100", "close -0.7500"}},
        GestureCase{"SmallMovesAddUpUntilTheyPassTheThreshold",
                    {FingerDownStep(1, 0, 0), FingerDownStep(2, 0, 100), FrameStep(), FingerMoveStep(2, 0, 103),
                     FrameStep(), FingerMoveStep(2, 0, 97), FrameStep(), FingerMoveStep(2, 0, 94), FrameStep()},
                    {"click 0 0", "close -0.9400"}},
        GestureCase{"LiftingOneOfTwoFingersOnlySaysSoThenTheHoldResumes",
                    {FingerDownStep(1, 10, 20), FingerDownStep(2, 60, 20), FrameStep(), FingerUpStep(2, 60, 20),
                     FrameStep(), FingerUpStep(1, 15, 20)},
                    {"click 10 20", "one finger up", "hold 10 20", "up 15 20"}},
        GestureCase{"AThirdFingerChangesNothingAndTheFirstOneHolds",
                    {FingerDownStep(1, 1, 1), FingerDownStep(2, 2, 2), FingerDownStep(3, 3, 3), FrameStep()},
                    {"click 1 1", "hold 1 1"}},
        GestureCase{"TheLeftMouseButtonClicksHoldsAtThePointerAndReleases",
                    {MouseButtonStep(true, PointerButton::Left, 50, 60), FrameStep(), MouseMoveStep(70, 60),
                     FrameStep(), MouseButtonStep(false, PointerButton::Left, 70, 60), FrameStep()},
                    {"click 50 60", "hold 50 60", "hold 70 60", "up 70 60"}},
        GestureCase{"TheRightButtonReportsOnlyItsRelease",
                    {MouseButtonStep(true, PointerButton::Right, 5, 6), FrameStep(),
                     MouseButtonStep(false, PointerButton::Right, 7, 8), FrameStep()},
                    {"right up 7 8"}},
        GestureCase{"WheelNotchesAreScaledByFive",
                    {WheelStep(1.0f), WheelStep(-2.0f), WheelStep(0.5f)},
                    {"scroll 5.0000", "scroll -10.0000", "scroll 2.5000"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// Reads the state between steps, where the event record cannot show it.
TEST(InputManagerStateTest, FollowsThePressAndThePinchUntilTheLastFingerIsLifted) {
    InputGestureFixture fixture;
    InputManager& manager = *fixture.manager;
    EXPECT_FALSE(manager.IsLeftMouseHold());
    fixture.Run({FingerDownStep(1, 100, 100)});
    EXPECT_TRUE(manager.IsLeftMouseHold());
    EXPECT_FALSE(manager.IsDoubleTouch());
    fixture.Run({FingerDownStep(2, 200, 100), FrameStep()});
    EXPECT_TRUE(manager.IsDoubleTouch());
    // The distance is taken by the frame, not by the second finger's press: 200 - 100 = 100.
    EXPECT_FLOAT_EQ(manager.LastTouchDistance(), 100.0f);
    fixture.Run({FingerMoveStep(2, 206, 100), FrameStep()});
    // The reported change of 6 also moves the reference, so the next one is measured from 106.
    EXPECT_FLOAT_EQ(manager.LastTouchDistance(), 106.0f);
    fixture.Run({FingerUpStep(2, 206, 100)});
    // No frame has passed since the second finger was lifted, and its release alone ends neither
    // the pinch nor the press. Lifting the last finger ends both.
    EXPECT_TRUE(manager.IsDoubleTouch());
    EXPECT_TRUE(manager.IsLeftMouseHold());
    fixture.Run({FingerUpStep(1, 100, 100)});
    EXPECT_FALSE(manager.IsDoubleTouch());
    EXPECT_FALSE(manager.IsLeftMouseHold());
    // A new pinch measures its first distance again.
    fixture.Run({FingerDownStep(1, 0, 0), FingerDownStep(2, 0, 50)});
    // Without a frame the new pair is not measured yet. Zero shows that the 106 of the earlier
    // pinch was dropped and cannot be compared with the new distance of 50.
    EXPECT_FLOAT_EQ(manager.LastTouchDistance(), 0.0f);
}

// The handlers stay subscribed to the manager here; what is cut is the link between the manager
// and the engine's input.
TEST(InputManagerStateTest, ADetachedManagerHearsNoMore) {
    InputGestureFixture fixture;
    fixture.manager->DetachEvents();
    fixture.Run({FingerDownStep(1, 1, 1), FrameStep(), FingerUpStep(1, 1, 1), WheelStep(1.0f),
                 MouseButtonStep(true, PointerButton::Left, 2, 2)});
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(fixture.seen.empty()) << fixture.seen.front();
}

}  // namespace
