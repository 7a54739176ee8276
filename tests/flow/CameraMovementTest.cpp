/*
 * Feeds pointer, finger, wheel and pinch input to an engine with a scene camera and checks where
 * the camera ends up and how far it is zoomed. The fixture builds the scene, and its helpers queue
 * one input change and tick one frame, so a test reads as a sequence of frames. Many checks note a
 * world point before the gesture and later convert it back to window pixels, which tests the pan
 * and zoom arithmetic without repeating it. Input has to be queued before the tick that handles
 * it, and an animated value is final after Settle. The last tests cover how the camera's settings
 * are read from JSON.
 */
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/SettingsReader.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraManager.h"
#include "flow/CameraSettings.h"
#include "flow/ISelectable.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"
#include "gameroot/GameTemplates.h"

namespace {

// Something selectable on the map, as a node's drawing is: a circle on the selectable layer.
class CameraTestNodeMark : public ISelectable {
public:
    CameraTestNodeMark(engine::OverlapWorld& world, float x, float y, float radius) : shape(x, y, radius) {
        shape.SetLayer(ISelectable::SELECTABLE_LAYER);
        shape.SetOwner(static_cast<ISelectable*>(this));
        // The world is handed the address of a member, so the mark has to stay where it was built
        // while frames are ticked with it.
        world.Add(&shape);
    }
    SelectedType GetSelectedType() const override { return SelectedType::MAP_NODE; }
    // No node lies behind the mark, so code that asks for the selected object gets null.
    void* GetSelectedObject() const override { return nullptr; }

    engine::CircleShape shape;
};

// The scene's camera at the origin, then the input, selecting and camera managers with the
// camera manager's own defaults, attached as the game attaches them, on a 1920 x 1080 window.
class CameraMovementTest : public ::testing::Test {
protected:
    // The finger that Press, Hold and Release drive. Tests with two fingers use the literal 1 for
    // this same finger, so Hold can carry on after the second one is lifted.
    static constexpr std::int64_t kFinger = 1;

    // The camera exists before the managers are attached, so the camera manager can find it as
    // soon as it becomes active.
    CameraMovementTest() {
        eye_ = engine_.CreateObject("Camera");
        camera_ = eye_->AddComponent<engine::Camera>();
        eye_->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Object* managers = engine_.CreateObject("Managers");
        input_ = managers->AddComponent<InputManager>();
        selecting_ = managers->AddComponent<SelectingManager>();
        manager_ = managers->AddComponent<CameraManager>();
        input_->AttachEvents();
        selecting_->AttachEvents();
        manager_->AttachEvents();
        // One frame runs before the test body: the first test expects the manager to hold the
        // camera already, at size 40, without asking for it.
        engine_.Tick();
    }

    engine::Vector3 Position() const { return eye_->GetTransform().Position(); }
    // Long enough for every zoom and recentring animation to end.
    void Settle() {
        // This counts frames, not seconds, so longer default animations would need a larger number
        // here.
        for (int frame = 0; frame < 30; ++frame) engine_.Tick();
    }
    // Starts a press by touch or with the left mouse button and runs the frame that handles it.
    // The press stays down until Release, so a test can go on with several Hold calls.
    void Press(engine::Vector2 at, bool finger = true) {
        if (finger) {
            engine_.GetInput().FingerDown(kFinger, at);
        } else {
            // The mouse moves first, so the button goes down where the pointer already is and the
            // press brings no jump from an earlier position.
            engine_.GetInput().MouseMove(at);
            engine_.GetInput().MouseButton(engine::PointerButton::Left, true, at);
        }
        engine_.Tick();
    }
    // Moves a press that is already down and runs one frame. Called with the press point itself,
    // it gives a held frame without movement, which several tests put before the real drag.
    void Hold(engine::Vector2 at, bool finger = true) {
        if (finger) {
            engine_.GetInput().FingerMove(kFinger, at);
        } else {
            engine_.GetInput().MouseMove(at);
        }
        engine_.Tick();
    }
    // Ends the press at the given point. The mouse branch sends no move, so callers pass the point
    // of their last Hold.
    void Release(engine::Vector2 at, bool finger = true) {
        if (finger) {
            engine_.GetInput().FingerUp(kFinger, at);
        } else {
            engine_.GetInput().MouseButton(engine::PointerButton::Left, false, at);
        }
        engine_.Tick();
    }
    // Where the player sees a world point now, in window pixels.
    engine::Vector2 OnScreen(const engine::Vector3& world) const { return camera_->WorldToScreenPoint(world); }
    // The answer depends on the camera's place, its size and the window at the time of the call,
    // so tests take it before the gesture and compare it through OnScreen afterwards.
    engine::Vector3 UnderPointer(engine::Vector2 at) const { return camera_->ScreenToWorldPoint(at); }
    // A panel of the interface covering the window's top left 200 x 200 pixels.
    void AddPanel() {
        engine_.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Object* canvas = engine_.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* box = engine_.CreateObject("Panel", canvas)->AddComponent<engine::RectTransform>();
        // With both anchors in one corner the size delta is the panel's whole size. A centre at
        // (100, 100) and a size of 200 make it run from 0 to 200 on both axes.
        box->anchorMin = {0.0f, 0.0f};
        box->anchorMax = {0.0f, 0.0f};
        box->SetSizeDelta({200.0f, 200.0f});
        box->SetAnchoredPosition({100.0f, 100.0f});
    }

    // The pointers below are borrowed from objects this engine created, so they are valid as long
    // as it lives and nothing here deletes them.
    engine::Engine engine_;
    engine::Object* eye_ = nullptr;
    engine::Camera* camera_ = nullptr;
    InputManager* input_ = nullptr;
    SelectingManager* selecting_ = nullptr;
    CameraManager* manager_ = nullptr;
};

TEST_F(CameraMovementTest, ActivationAndSceneChangesTakeTheCameraAtTheDefaultDistance) {
    EXPECT_EQ(manager_->CurrentSceneCamera(), camera_);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 40.0f);
    // A size unlike the default lets the test tell an old camera that was left alone from one that
    // was set back to 40.
    camera_->orthographicSize = 12.0f;
    engine::Object* other = engine_.CreateObject("OtherCamera");
    auto* next = other->AddComponent<engine::Camera>();
    other->GetTransform().SetPosition({4.0f, 1.5f, -10.0f});
    // With the first camera no longer main, the lookup on the scene change has to arrive at the
    // new one.
    camera_->isMain = false;
    manager_->OnSceneSwitched(engine_.GetScenes().GetActiveScene());
    EXPECT_EQ(manager_->CurrentSceneCamera(), next);
    EXPECT_FLOAT_EQ(next->orthographicSize, 40.0f);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12.0f);
    EXPECT_EQ(manager_->HomePosition(), (engine::Vector2{4.0f, 1.5f})) << "where the scene put its camera";
}

// A press on empty map dragged in steps at a window size and zoom: after every frame the world
// point grabbed at the press is still under the pointer.
struct CameraPanCase {
    const char* name;
    engine::Vector2 window;
    // Half the visible height in world units. With 30 on a window 720 pixels high, a pixel is 60 /
    // 720 units, so a drag of 120 pixels moves the map by 10 units.
    float size;
    engine::Vector2 from;
    engine::Vector2 to;
    // True drags with a finger, false with the left mouse button; the expectations are the same
    // for the two.
    bool finger;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case, so it has to stay in the namespace of the struct.
void PrintTo(const CameraPanCase& pan, std::ostream* out) { *out << pan.name; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class CameraPanTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraPanCase> {};

TEST_P(CameraPanTest, TheGrabbedPointStaysUnderThePointer) {
    const CameraPanCase& pan = GetParam();
    engine_.SetScreenSize(pan.window);
    camera_->orthographicSize = pan.size;
    // Taken after the window and the size are set, as either changes which world point lies under
    // a pixel, and before the press can move the camera.
    const engine::Vector3 grabbed = UnderPointer(pan.from);
    Press(pan.from, pan.finger);
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        // The cast keeps the division from being done in whole numbers, which would give 0 until
        // the last step. In UpAt1080 the pointer goes from y 600 through 560 at step 3 to 520 at
        // step 6.
        const engine::Vector2 at = pan.from + (pan.to - pan.from) * (static_cast<float>(step) / kSteps);
        Hold(at, pan.finger);
        const engine::Vector2 seen = OnScreen(grabbed);
        // One pixel of tolerance leaves room for rounding but not for a lag of one step, which is
        // more than 13 pixels in the shortest of these drags.
        EXPECT_NEAR(seen.x, at.x, 1.0f) << "step " << step;
        EXPECT_NEAR(seen.y, at.y, 1.0f) << "step " << step;
    }
    Release(pan.to, pan.finger);
    // Frames go on after the release to show that nothing keeps moving the camera once the press
    // is over.
    Settle();
    const engine::Vector2 seen = OnScreen(grabbed);
    EXPECT_NEAR(seen.x, pan.to.x, 1.0f) << "and it stays there";
    EXPECT_NEAR(seen.y, pan.to.y, 1.0f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
    // A zero vector stands for no remembered press point, so the release has to have cleared it.
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
}

// The cases mix window sizes, zooms, directions and the two kinds of pointer. The name becomes
// part of the test's name, so it must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pans, CameraPanTest,
    ::testing::Values(
        CameraPanCase{"UpAt1080", {1920.0f, 1080.0f}, 40.0f, {960.0f, 600.0f}, {960.0f, 520.0f}, true},
        CameraPanCase{"DownAt1080", {1920.0f, 1080.0f}, 40.0f, {900.0f, 400.0f}, {900.0f, 480.0f}, false},
        CameraPanCase{"UpAt720ZoomedIn", {1280.0f, 720.0f}, 30.0f, {640.0f, 500.0f}, {640.0f, 380.0f}, false},
        CameraPanCase{"DownAt720ZoomedOut", {1280.0f, 720.0f}, 55.0f, {700.0f, 300.0f}, {700.0f, 420.0f}, true},
        CameraPanCase{
            "UpAndLeftAt1080ZoomedIn", {1920.0f, 1080.0f}, 30.0f, {1200.0f, 800.0f}, {1000.0f, 700.0f}, false},
        CameraPanCase{"DownAndRightAt720", {1280.0f, 720.0f}, 40.0f, {400.0f, 300.0f}, {520.0f, 390.0f}, true}),
    [](const ::testing::TestParamInfo<CameraPanCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMovementTest, AMoveThatArrivesWithThePressStillMovesTheMap) {
    // A real window delivers the press and the first move in one frame, before the first held
    // report: the point grabbed is the one under the press.
    const engine::Vector3 grabbed = UnderPointer({800.0f, 600.0f});
    engine_.GetInput().MouseMove({800.0f, 600.0f});
    engine_.GetInput().MouseButton(engine::PointerButton::Left, true, {800.0f, 600.0f});
    // This move is queued behind the press in the same frame, so the press point and the current
    // pointer differ by 40 pixels when the tick runs. Taking the current pointer as the start of
    // the drag would lose those 40 pixels.
    engine_.GetInput().MouseMove({800.0f, 560.0f});
    engine_.Tick();
    EXPECT_NEAR(OnScreen(grabbed).y, 560.0f, 1.0f);
    // A second move of 40 pixels shows that the grabbed point is kept in later frames too.
    Hold({800.0f, 520.0f}, false);
    EXPECT_NEAR(OnScreen(grabbed).x, 800.0f, 1.0f);
    EXPECT_NEAR(OnScreen(grabbed).y, 520.0f, 1.0f);
}

TEST_F(CameraMovementTest, TheMoveFactorScalesTheMoveThatFollowsThePointer) {
    CameraSettings settings;
    settings.cameraMoveSpeedFactor = 2.0f;
    manager_->ApplySettings(settings);
    // 40 units half high on 1080 pixels: 80 / 1080 units a pixel; 27 pixels up are 2 units.
    Press({960.0f, 540.0f});
    // A held frame at the press point comes first, so the 27 pixels of the next move are the whole
    // distance panned.
    Hold({960.0f, 540.0f});
    Hold({960.0f, 513.0f});
    // The pointer's 2 units times the factor 2 make 4. The sign is negative because the camera
    // goes down when the map is dragged up.
    EXPECT_NEAR(Position().y, -4.0f, 1e-3f) << "twice the pointer's move, the map going up with it";
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
}

TEST_F(CameraMovementTest, APressThatBeginsOnTheInterfaceNeverPans) {
    AddPanel();
    Press({50.0f, 50.0f});
    // Still within the panel's 200 pixels, so the press spends its first frames over the
    // interface.
    Hold({150.0f, 150.0f});
    // Off the panel and on over the map: still the press the interface took.
    Hold({400.0f, 400.0f});
    Hold({300.0f, 500.0f});
    Hold({200.0f, 700.0f});
    // Read before the release, while the finger is still down, so that it speaks of this press.
    EXPECT_FALSE(manager_->IsPressPanning());
    Release({200.0f, 700.0f});
    Settle();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);

    // The next press on the map pans again.
    const engine::Vector3 grabbed = UnderPointer({800.0f, 600.0f});
    // A fresh press has to be judged by its own starting point and not by what became of the one
    // before.
    Press({800.0f, 600.0f});
    Hold({800.0f, 600.0f});
    Hold({760.0f, 650.0f});
    EXPECT_TRUE(manager_->IsPressPanning());
    EXPECT_NEAR(OnScreen(grabbed).x, 760.0f, 1.0f);
    EXPECT_NEAR(OnScreen(grabbed).y, 650.0f, 1.0f);
}

TEST_F(CameraMovementTest, APanThatBeganOnTheMapFollowsThePointerOverThePanels) {
    AddPanel();
    const engine::Vector3 grabbed = UnderPointer({400.0f, 400.0f});
    Press({400.0f, 400.0f});
    Hold({400.0f, 400.0f});
    for (const engine::Vector2 at :
         {engine::Vector2{150.0f, 150.0f}, engine::Vector2{100.0f, 120.0f}, engine::Vector2{420.0f, 380.0f}}) {
        // The first two points lie on the panel and the third is off it again. The pan has to
        // follow through them all, because it is the start of the press, at (400, 400), that
        // decides.
        Hold(at);
        EXPECT_NEAR(OnScreen(grabbed).x, at.x, 1.0f);
        EXPECT_NEAR(OnScreen(grabbed).y, at.y, 1.0f);
    }
}

TEST_F(CameraMovementTest, APressThatBeginsOnANodeNeverPans) {
    const engine::Vector3 node = UnderPointer({700.0f, 500.0f});
    // The circle is centred on the world point under the press. Its radius of 1 unit is 13.5
    // pixels at this zoom (1080 / 80), so the press lands well inside it. The mark is a local and
    // stays in the world until the test ends.
    CameraTestNodeMark mark(engine_.GetOverlaps(), node.x, node.y, 1.0f);
    Press({700.0f, 500.0f}, false);
    Hold({700.0f, 500.0f}, false);
    Hold({800.0f, 300.0f}, false);
    Hold({900.0f, 200.0f}, false);
    // The drag covers 200 pixels across and 300 up, which would be a clear move if the press had
    // panned.
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(CameraMovementTest, PanningSwitchedOffDuringAPressEndsThatPressPan) {
    // Panning is off before the press here, so the press must leave no remembered point behind as
    // well as no movement.
    manager_->SetIsCameraMove(false);
    Press({100.0f, 100.0f});
    Hold({50.0f, 50.0f});
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
    // The first press has to end here, or the next one would be a second press of the same finger.
    Release({50.0f, 50.0f});

    manager_->SetIsCameraMove(true);
    Press({500.0f, 500.0f});
    Hold({500.0f, 500.0f});
    Hold({480.0f, 500.0f});
    const float panned = Position().x;
    // Twenty pixels to the left are 20 * 80 / 1080 = 1.48 units, so 0.5 clearly separates a pan
    // from standing still.
    EXPECT_GT(panned, 0.5f) << "a pan";
    // A drag from a node takes the press over and gives it back (the node was lost): no jump.
    manager_->SetIsCameraMove(false);
    Hold({400.0f, 500.0f});
    manager_->SetIsCameraMove(true);
    // Panning is on again but the old press is still down. These moves of 300 pixels in all must
    // leave the camera where it was, as the pan ended with the switch and needs a new press.
    Hold({200.0f, 500.0f});
    Hold({100.0f, 500.0f});
    EXPECT_FLOAT_EQ(Position().x, panned);
}

TEST_F(CameraMovementTest, LiftingOneOfTwoFingersStartsThePanAnew) {
    engine_.GetInput().FingerDown(1, {100.0f, 100.0f});
    engine_.Tick();
    // Asserted first because the later check for a cleared point would say nothing if no point had
    // been recorded.
    ASSERT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{100.0f, 100.0f}));
    engine_.GetInput().FingerDown(2, {300.0f, 100.0f});
    engine_.Tick();
    engine_.GetInput().FingerUp(2, {300.0f, 100.0f});
    // Checked without a tick after the lift: the old point has to be gone before the next frame
    // can measure a move from it.
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
    // The remaining finger moved meanwhile: no jump, its first report only records.
    Hold({40.0f, 100.0f});
    Settle();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{40.0f, 100.0f}));
    // Taken after the report at (40, 100), since that is the point the new pan starts from. The
    // next move is 50 pixels right and 60 down from there.
    const engine::Vector3 grabbed = UnderPointer({40.0f, 100.0f});
    Hold({90.0f, 160.0f});
    EXPECT_NEAR(OnScreen(grabbed).x, 90.0f, 1.0f);
    EXPECT_NEAR(OnScreen(grabbed).y, 160.0f, 1.0f);
}

// Zoom requests through the input manager, with the limits 30 and 55 from 40 and a wheel step
// of 1.1 a notch; a pinch follows the fingers' distance.
struct CameraZoomCase {
    const char* name;
    // Zero in this or in a pinch field means that no such request is sent.
    float wheelNotches;
    // The factor for the camera's size on opening fingers: 0.9 twice takes 40 to 36 and then to
    // 32.4.
    float pinchOpen;
    // Negative by convention of the event, with its magnitude dividing the size: -0.9 twice takes
    // 40 to 44.4 and then to 49.4.
    float pinchClose;
    int repeats;
    float expectedSize;
};

class CameraZoomTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraZoomCase> {};

TEST_P(CameraZoomTest, ZoomsByTheStepWithinTheLimits) {
    const CameraZoomCase& zoom = GetParam();
    // The middle of the window, so zooming about the pointer asks for no sideways move of the
    // camera.
    engine_.GetInput().MouseMove({960.0f, 540.0f});
    for (int i = 0; i < zoom.repeats; ++i) {
        if (zoom.wheelNotches != 0.0f) engine_.GetInput().MouseWheel(zoom.wheelNotches);
        if (zoom.pinchOpen != 0.0f) input_->OnPinchOpenGesture.Raise(zoom.pinchOpen);
        if (zoom.pinchClose != 0.0f) input_->OnPinchCloseGesture.Raise(zoom.pinchClose);
        // Settling inside the loop lets a repeat start from a finished zoom; requests that overlap
        // are tested separately.
        Settle();
    }
    EXPECT_NEAR(camera_->orthographicSize, zoom.expectedSize, 1e-3f);
}

// Half a notch is the square root of a step, 40 / 1.049 = 38.1. The limits are reached on the
// fourth of six notches: inwards the third gives 30.05 and the next would pass 30, outwards the
// third gives 53.2 and the next would pass 55.
INSTANTIATE_TEST_SUITE_P(
    Zooms, CameraZoomTest,
    ::testing::Values(CameraZoomCase{"OneNotchIn", 1.0f, 0.0f, 0.0f, 1, 40.0f / 1.1f},
                      CameraZoomCase{"OneNotchOut", -1.0f, 0.0f, 0.0f, 1, 44.0f},
                      CameraZoomCase{"TwoNotchesInAreTwoSteps", 1.0f, 0.0f, 0.0f, 2, 40.0f / 1.21f},
                      CameraZoomCase{"HalfANotchOfATouchpad", 0.5f, 0.0f, 0.0f, 1, 40.0f / std::sqrt(1.1f)},
                      CameraZoomCase{"InStopsAtTheClosest", 1.0f, 0.0f, 0.0f, 6, 30.0f},
                      CameraZoomCase{"OutStopsAtTheFurthest", -1.0f, 0.0f, 0.0f, 6, 55.0f},
                      CameraZoomCase{"PinchOpenFollowsTheFingers", 0.0f, 0.9f, 0.0f, 2, 32.4f},
                      CameraZoomCase{"PinchCloseFollowsTheFingers", 0.0f, 0.0f, -0.9f, 2, 40.0f / 0.81f}),
    [](const ::testing::TestParamInfo<CameraZoomCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMovementTest, NotchesInQuickSuccessionAddUp) {
    engine_.GetInput().MouseMove({960.0f, 540.0f});
    for (int notch = 0; notch < 3; ++notch) {
        engine_.GetInput().MouseWheel(1.0f);
        // A single tick leaves the zoom still playing when the next notch arrives. The notch must
        // build on the target size and not on the size shown at that moment, or part of the
        // earlier notches would be lost.
        engine_.Tick();
    }
    // Three notches end at 40 / 1.331 = 30.05, just above the limit of 30, so the limit does not
    // hide a wrong sum.
    EXPECT_NEAR(manager_->TargetCameraDistance(), 40.0f / (1.1f * 1.1f * 1.1f), 1e-3f);
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 40.0f / (1.1f * 1.1f * 1.1f), 1e-3f);
}

// The wheel under the mouse, on a window of a size: the world point under the pointer stays
// under it on every frame of the zoom.
struct CameraWheelCase {
    const char* name;
    engine::Vector2 window;
    engine::Vector2 pointer;
    float notches;
    int repeats;
};

class CameraWheelFocusTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraWheelCase> {};

TEST_P(CameraWheelFocusTest, ThePointUnderThePointerStaysPut) {
    const CameraWheelCase& wheel = GetParam();
    engine_.SetScreenSize(wheel.window);
    engine_.GetInput().MouseMove(wheel.pointer);
    const engine::Vector3 held = UnderPointer(wheel.pointer);
    const float before = camera_->orthographicSize;
    for (int i = 0; i < wheel.repeats; ++i) {
        engine_.GetInput().MouseWheel(wheel.notches);
        // Checking frame by frame catches a camera whose place and size do not change in step,
        // which a look at the end result would miss.
        for (int frame = 0; frame < 15; ++frame) {
            engine_.Tick();
            EXPECT_NEAR(OnScreen(held).x, wheel.pointer.x, 1.0f) << "notch " << i << " frame " << frame;
            EXPECT_NEAR(OnScreen(held).y, wheel.pointer.y, 1.0f) << "notch " << i << " frame " << frame;
        }
    }
    // The point would also stay put if the wheel did nothing, so the size has to have changed.
    EXPECT_NE(camera_->orthographicSize, before) << "it zoomed";
}

// No case runs into a limit: three notches in end at 30.05 and two out at 48.4, within 30 and 55.
INSTANTIATE_TEST_SUITE_P(
    Wheel, CameraWheelFocusTest,
    ::testing::Values(CameraWheelCase{"InNearTheTopLeft", {1920.0f, 1080.0f}, {300.0f, 200.0f}, 1.0f, 3},
                      CameraWheelCase{"OutNearTheBottomRight", {1920.0f, 1080.0f}, {1700.0f, 900.0f}, -1.0f, 2},
                      CameraWheelCase{"InOnASmallWindow", {800.0f, 450.0f}, {620.0f, 120.0f}, 1.0f, 2}),
    [](const ::testing::TestParamInfo<CameraWheelCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMovementTest, APinchZoomsAboutItsCentre) {
    engine::Input& input = engine_.GetInput();
    input.FingerDown(1, {600.0f, 300.0f});
    // The first finger lands a frame before the second, so the pinch has to take over from what
    // began as a press on the map.
    engine_.Tick();
    input.FingerDown(2, {800.0f, 300.0f});
    engine_.Tick();
    const engine::Vector3 held = UnderPointer({700.0f, 300.0f});
    // The fingers move apart about (700, 300): from 200 to 240 pixels.
    for (int step = 1; step <= 10; ++step) {
        // Half the distance between the fingers grows from 102 to 120. The ratios of neighbouring
        // frames, 200 / 204, 204 / 208 and so on, multiply to 200 / 240 however many steps there
        // are.
        const float half = 100.0f + 2.0f * static_cast<float>(step);
        input.FingerMove(1, {700.0f - half, 300.0f});
        input.FingerMove(2, {700.0f + half, 300.0f});
        engine_.Tick();
    }
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 40.0f * 200.0f / 240.0f, 0.01f) << "in proportion to the fingers";
    EXPECT_NEAR(OnScreen(held).x, 700.0f, 1.0f);
    EXPECT_NEAR(OnScreen(held).y, 300.0f, 1.0f);
}

TEST_F(CameraMovementTest, ANewZoomTakesOverOneStillPlaying) {
    manager_->SetCameraZoom(50.0f);
    // One frame starts the zoom to 50 without finishing it, so the next request arrives in the
    // middle.
    engine_.Tick();
    manager_->SetCameraZoom(32.0f);
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 32.0f, 1e-4f);
    // A request below the closest distance is not refused but ends at the limit of 30.
    manager_->SetCameraZoom(5.0f);
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 30.0f, 1e-4f);
}

TEST_F(CameraMovementTest, RecentringBringsBackTheScenesPlaceAtTheDefaultZoom) {
    eye_->GetTransform().SetPosition({3.0f, 1.8f, -10.0f});
    // The scene change makes (3, 1.8) the home position, so recentring has somewhere other than
    // the origin to return to.
    manager_->OnSceneSwitched(engine_.GetScenes().GetActiveScene());
    Press({900.0f, 500.0f}, false);
    Hold({900.0f, 500.0f}, false);
    Hold({700.0f, 300.0f}, false);
    Release({700.0f, 300.0f}, false);
    engine_.GetInput().MouseWheel(2.0f);
    Settle();
    // These guard the test itself: unless the drag and the two notches (40 / 1.21 = 33.1) have
    // taken the camera away, recentring would have nothing to bring back.
    ASSERT_GT(std::abs(Position().x - 3.0f), 1.0f);
    ASSERT_LT(camera_->orthographicSize, 39.0f);

    engine::LogCapture log;
    manager_->RecentreCamera();
    Settle();
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
    EXPECT_NEAR(camera_->orthographicSize, 40.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("Camera recentred to (3.000, 1.800), size 40.000"));
}

TEST_F(CameraMovementTest, APanTakesOverFromARecentringStillPlaying) {
    // The camera is moved without a scene change, so home is still the origin and the recentring
    // has 10 units to travel.
    eye_->GetTransform().SetPosition({10.0f, 0.0f, -10.0f});
    manager_->RecentreCamera();
    engine_.Tick();
    // Taken one frame into the animation, from the camera's place at that moment.
    const engine::Vector3 grabbed = UnderPointer({500.0f, 500.0f});
    Press({500.0f, 500.0f});
    Hold({500.0f, 500.0f});
    Hold({520.0f, 480.0f});
    // An animation that was still running underneath would pull the map away from the finger
    // during these frames.
    Settle();
    EXPECT_NEAR(OnScreen(grabbed).x, 520.0f, 1.0f) << "the map stays with the hand";
    EXPECT_NEAR(OnScreen(grabbed).y, 480.0f, 1.0f);
}

// With bounds (20, 10), where the next move's check puts a camera that stands at `from`.
struct CameraBoundsCase {
    engine::Vector2 from;
    engine::Vector2 expected;
};

// This instantiation has no name function, so the printed starting point is what identifies a
// failed case.
void PrintTo(const CameraBoundsCase& bounds, std::ostream* out) {
    *out << "from (" << bounds.from.x << ", " << bounds.from.y << ")";
}

class CameraBoundsTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraBoundsCase> {};

TEST_P(CameraBoundsTest, TheNextMovesCheckPutsTheCameraBackInside) {
    CameraSettings settings;
    settings.cameraBounds = {20.0f, 10.0f};
    manager_->ApplySettings(settings);
    eye_->GetTransform().SetPosition({GetParam().from.x, GetParam().from.y, -10.0f});
    // Setting the position directly goes past the bounds. A move by nothing adds no distance of
    // its own, so a changed position can come from the check alone.
    manager_->MoveCameraByVector({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Position().x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(Position().y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
}

// The bounds are half extents about the origin, -20 to 20 and -10 to 10, and the axes are held
// separately: (-25, 12) becomes (-20, 10). A camera exactly on the edge or inside stays where it
// is.
INSTANTIATE_TEST_SUITE_P(Bounds, CameraBoundsTest,
                         ::testing::Values(CameraBoundsCase{{25.0f, 0.0f}, {20.0f, 0.0f}},
                                           CameraBoundsCase{{-25.0f, 12.0f}, {-20.0f, 10.0f}},
                                           CameraBoundsCase{{5.0f, -11.0f}, {5.0f, -10.0f}},
                                           CameraBoundsCase{{20.0f, -10.0f}, {20.0f, -10.0f}},
                                           CameraBoundsCase{{3.0f, 4.0f}, {3.0f, 4.0f}}));

TEST_F(CameraMovementTest, ANewScenarioCentresTheCameraKeepingItsDepth) {
    eye_->GetTransform().SetPosition({7.0f, -3.0f, -10.0f});
    manager_->CreateNewScenario();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
}

TEST(CameraWithoutSceneCameraTest, DoesNothingAndSaysSoOnce) {
    engine::Engine engine;
    // Capturing starts before the manager is created, so a message written while it is being added
    // counts towards the single one allowed.
    engine::LogCapture log;
    engine::Object* managers = engine.CreateObject("Managers");
    auto* manager = managers->AddComponent<CameraManager>();
    manager->OnSceneSwitched(engine.GetScenes().GetActiveScene());
    // These calls run without a camera and must neither crash nor add a second message.
    manager->CameraZoomByFactor(3.0f);
    manager->MoveCameraByVector({10.0f, 10.0f});
    manager->SetCenterCamera();
    manager->RecentreCamera();
    manager->OnMouseScrollHandler(5.0f);
    EXPECT_EQ(manager->CurrentSceneCamera(), nullptr);
    EXPECT_EQ(log.Count("the scene has no main camera"), 1);
}

TEST(CameraSettingsTest, TheShippedContentSetsEveryValueCleanly) {
    // The total runs on over the whole process, so a test compares it before and after instead of
    // expecting zero.
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const CameraSettings settings = CameraSettings::Load();
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    // The maps are authored about 43 x 25 world units: the content zooms far closer than the
    // constructor's 40, and zoom stays useful both ways.
    const CameraSettings constructorValues;
    EXPECT_LT(settings.defaultCameraDistance, constructorValues.defaultCameraDistance);
    EXPECT_LT(settings.minCameraDistance, settings.defaultCameraDistance);
    EXPECT_GT(settings.maxCameraDistance, settings.defaultCameraDistance);
    EXPECT_FLOAT_EQ(settings.cameraMoveSpeedFactor, 1.0f) << "a drag keeps the map under the pointer";
    // The wheel crosses the whole range in 8 to 10 notches, a few of them either way from the
    // default.
    const auto notches = [&settings](float from, float to) {
        // Counts how many multiplications by the wheel step lead from one distance to the other:
        // with a step of 1.1, going from 40 to 44 is one notch.
        return std::log(to / from) / std::log(settings.cameraWheelZoomStep);
    };
    const float range =
        notches(static_cast<float>(settings.minCameraDistance), static_cast<float>(settings.maxCameraDistance));
    EXPECT_GE(range, 8.0f);
    EXPECT_LE(range, 10.0f);
    EXPECT_GE(
        notches(static_cast<float>(settings.defaultCameraDistance), static_cast<float>(settings.maxCameraDistance)),
        2.5f);
}

TEST(CameraSettingsTest, TheGamesCameraManagerComesWithTheContentValues) {
    engine::Engine engine;
    GameTemplates::Register(engine.GetTemplates(), false);
    engine::Object* copy = engine.Instantiate(std::string(CameraManager::kTypeName));
    ASSERT_NE(copy, nullptr);
    auto* manager = copy->GetComponent<CameraManager>();
    ASSERT_NE(manager, nullptr);
    const CameraSettings content = CameraSettings::Load();
    // The content's default distance lies below the constructor's, as the test above requires, so
    // a manager left with constructor values would fail here.
    EXPECT_EQ(manager->DefaultCameraDistance(), content.defaultCameraDistance);
    EXPECT_EQ(manager->MinCameraDistance(), content.minCameraDistance);
    EXPECT_EQ(manager->CameraBounds(), content.cameraBounds);
    EXPECT_FLOAT_EQ(manager->CameraWheelZoomStep(), content.cameraWheelZoomStep);
}

// A damaged field keeps its default and warns; the others are read.
struct CameraSettingsCase {
    const char* name;
    nlohmann::json document;
    int expectedWarnings;
    // The complete result, so fields that the document does not mention are checked against their
    // defaults too.
    CameraSettings expected;
};

// Starts from the constructor's values and applies one change, so a case states just what differs.
// The plain function pointer accepts lambdas without captures.
CameraSettings CameraSettingsWith(void (*change)(CameraSettings&)) {
    CameraSettings settings;
    change(settings);
    return settings;
}

class CameraSettingsReadTest : public ::testing::TestWithParam<CameraSettingsCase> {};

TEST_P(CameraSettingsReadTest, ReadsWhatIsThereAndKeepsTheDefaultsOfTheRest) {
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    engine::SettingsReader reader(GetParam().document, "CameraSettings.json");
    const CameraSettings read = CameraSettings::Read(reader);
    const CameraSettings& expected = GetParam().expected;
    // The difference is compared exactly, so an extra warning fails the case as much as a missing
    // one.
    EXPECT_EQ(engine::SettingsReader::TotalWarnings() - warningsBefore, GetParam().expectedWarnings);
    EXPECT_EQ(read.defaultCameraDistance, expected.defaultCameraDistance);
    EXPECT_EQ(read.maxCameraDistance, expected.maxCameraDistance);
    EXPECT_EQ(read.minCameraDistance, expected.minCameraDistance);
    EXPECT_FLOAT_EQ(read.cameraMoveSpeedFactor, expected.cameraMoveSpeedFactor);
    EXPECT_EQ(read.cameraBounds, expected.cameraBounds);
    EXPECT_FLOAT_EQ(read.cameraZoomAnimationDurationS, expected.cameraZoomAnimationDurationS);
    EXPECT_FLOAT_EQ(read.cameraMoveAnimationDurationS, expected.cameraMoveAnimationDurationS);
    EXPECT_FLOAT_EQ(read.cameraWheelZoomStep, expected.cameraWheelZoomStep);
}

// A list in place of the bounds object leaves the default bounds whole, while a damaged y still
// lets x be read as 12. Limits in the wrong order fall back to the defaults together, with one
// warning for the pair. In the JSON literals, a list whose entries are pairs starting with a
// string becomes an object and {1, 2} an array.
INSTANTIATE_TEST_SUITE_P(
    Documents, CameraSettingsReadTest,
    ::testing::Values(
        CameraSettingsCase{"Empty", nlohmann::json::object(), 0, CameraSettings()},
        CameraSettingsCase{"DistanceAsText",
                           {{"maxCameraDistance", "far"}, {"minCameraDistance", 10}},
                           1,
                           CameraSettingsWith([](CameraSettings& s) { s.minCameraDistance = 10; })},
        CameraSettingsCase{"BoundsAsAList",
                           {{"cameraBounds", {1, 2}}, {"cameraMoveSpeedFactor", 0.25}},
                           1,
                           CameraSettingsWith([](CameraSettings& s) { s.cameraMoveSpeedFactor = 0.25f; })},
        CameraSettingsCase{"OneBoundDamaged",
                           {{"cameraBounds", {{"x", 12}, {"y", true}}}},
                           1,
                           CameraSettingsWith([](CameraSettings& s) { s.cameraBounds.x = 12.0f; })},
        CameraSettingsCase{"UnknownField", {{"cameraSpeed", 3}}, 1, CameraSettings()},
        CameraSettingsCase{"WheelStep", {{"cameraWheelZoomStep", 1.25}}, 0, CameraSettingsWith([](CameraSettings& s) {
                               s.cameraWheelZoomStep = 1.25f;
                           })},
        CameraSettingsCase{
            "WheelStepThatWouldNotZoom", {{"cameraWheelZoomStep", 1.0}}, 1, CameraSettingsWith([](CameraSettings& s) {
                // A step of 1.0 would leave the size unchanged on a notch, so the expected result
                // is the nearby 1.001 with a warning, not the constructor's step.
                s.cameraWheelZoomStep = 1.001f;
            })},
        CameraSettingsCase{
            "LimitsTheWrongWayRound", {{"maxCameraDistance", 10}, {"minCameraDistance", 20}}, 1, CameraSettings()}),
    [](const ::testing::TestParamInfo<CameraSettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
