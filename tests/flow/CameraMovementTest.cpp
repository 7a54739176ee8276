/*
 * Drives a camera manager through an engine ticked by hand and reads the result back from the
 * camera. Finger and wheel input enters at the engine's input and passes through the managers
 * attached beside it, while other tests call the camera manager directly. Pans and zooms are
 * animated, so a test requests one, settles the engine and then compares position or size. A drag
 * needs two reports, one to record a point and one to pan from it. The later tests check how the
 * settings behind these numbers are read and handed over.
 */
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
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraManager.h"
#include "flow/CameraSettings.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"
#include "gameroot/GameTemplates.h"

namespace {

// The scene's camera at the origin, then the input, selecting and camera managers with the
// camera manager's own defaults, attached as the game attaches them.
class CameraMovementTest : public ::testing::Test {
protected:
    // The camera exists before the managers are attached and ticked, because the tests expect the
    // camera manager to have taken it by the end of this constructor, without a scene switch.
    CameraMovementTest() {
        eye_ = engine_.CreateObject("Camera");
        camera_ = eye_->AddComponent<engine::Camera>();
        // Starting at x and y 0 lets a test read the position as the distance moved; the depth of
        // -10 must survive moves, bounds and centring.
        eye_->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Object* managers = engine_.CreateObject("Managers");
        input_ = managers->AddComponent<InputManager>();
        selecting_ = managers->AddComponent<SelectingManager>();
        manager_ = managers->AddComponent<CameraManager>();
        input_->AttachEvents();
        selecting_->AttachEvents();
        manager_->AttachEvents();
        engine_.Tick();
    }

    engine::Vector3 Position() const { return eye_->GetTransform().Position(); }
    // Long enough for every pan and zoom animation to end.
    void Settle() {
        // A finger that is still down stays held through these frames, so settling in the middle
        // of a drag also shows that an unmoved finger adds nothing.
        for (int frame = 0; frame < 30; ++frame) engine_.Tick();
    }
    void Hold(engine::Vector2 at) {
        engine_.GetInput().FingerMove(1, at);
        engine_.Tick();
    }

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
    camera_->orthographicSize = 12.0f;
    engine::Object* other = engine_.CreateObject("OtherCamera");
    auto* next = other->AddComponent<engine::Camera>();
    // Taking the main mark off the first camera leaves the second one for the scene switch to
    // find.
    camera_->isMain = false;
    manager_->OnSceneSwitched(engine_.GetScenes().GetActiveScene());
    EXPECT_EQ(manager_->CurrentSceneCamera(), next);
    EXPECT_FLOAT_EQ(next->orthographicSize, 40.0f);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 12.0f);
}

TEST_F(CameraMovementTest, TheFirstHeldReportOnlyRecordsThenTheCameraFollowsTheFinger) {
    engine_.GetInput().FingerDown(1, {100.0f, 100.0f});
    engine_.Tick();
    Settle();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{100.0f, 100.0f}));

    // Moved 10 pixels left and 20 up: the camera moves by (last - now) x 0.5.
    engine_.GetInput().FingerMove(1, {90.0f, 80.0f});
    engine_.Tick();
    engine_.GetInput().FingerUp(1, {90.0f, 80.0f});
    Settle();
    // The camera goes against the finger, so the map seems to follow it: (100 - 90) x 0.5 = 5 and
    // (100 - 80) x 0.5 = 10.
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
    // Lifting the finger clears the record, and the zero vector stands for no record. Without
    // this, the next touch would pan from where the last one ended.
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
}

TEST_F(CameraMovementTest, PansStartedWhileOthersPlayAddUp) {
    manager_->MoveCameraByVector({2.0f, 0.0f});
    engine_.Tick();
    manager_->MoveCameraByVector({4.0f, -2.0f});
    Settle();
    // Both requests count in full: (2 + 4) x 0.5 = 3 and (0 - 2) x 0.5 = -1. Had the second
    // replaced the unfinished first, x would stop short of 3.
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position().y, -1.0f, 1e-4f);
}

TEST_F(CameraMovementTest, ADragOverTheInterfaceDoesNotPanAndOnTheMapStartsAnew) {
    engine_.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Object* canvas = engine_.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* box = engine_.CreateObject("Panel", canvas)->AddComponent<engine::RectTransform>();
    // The box has to cover (50, 50) and (150, 150) and leave (400, 400) outside for the steps
    // below to mean anything.
    box->anchorMin = {0.0f, 0.0f};
    box->anchorMax = {0.0f, 0.0f};
    box->SetSizeDelta({200.0f, 200.0f});
    box->SetAnchoredPosition({100.0f, 100.0f});

    engine_.GetInput().FingerDown(1, {50.0f, 50.0f});
    engine_.Tick();
    Hold({150.0f, 150.0f});
    // A report over the panel must not even record its point; one kept from here would turn the
    // first report on the map into a jump of (150 - 400) x 0.5 = -125.
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
    // Off the panel: the first report records, the next pans.
    Hold({400.0f, 400.0f});
    Settle();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Hold({390.0f, 400.0f});
    Settle();
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
}

TEST_F(CameraMovementTest, SwitchedOffPanningIgnoresTheDragAndKeepsItsPlace) {
    manager_->SetIsCameraMove(false);
    manager_->OnMouseLeftDrag({100.0f, 100.0f});
    manager_->OnMouseLeftDrag({50.0f, 50.0f});
    Settle();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
    manager_->SetIsCameraMove(true);
    // The ignored drag recorded nothing, so this report only records and the next pans by (100 -
    // 98) x 0.5 = 1. A leftover record of (50, 50) would add -25.
    manager_->OnMouseLeftDrag({100.0f, 100.0f});
    manager_->OnMouseLeftDrag({98.0f, 100.0f});
    Settle();
    EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
}

TEST_F(CameraMovementTest, LiftingOneOfTwoFingersStartsThePanAnew) {
    engine_.GetInput().FingerDown(1, {100.0f, 100.0f});
    engine_.Tick();
    ASSERT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{100.0f, 100.0f}));
    engine_.GetInput().FingerDown(2, {300.0f, 100.0f});
    engine_.Tick();
    // No tick runs between the lift and the check, so the record has to be gone by the time this
    // call returns.
    engine_.GetInput().FingerUp(2, {300.0f, 100.0f});
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{}));
    // The remaining finger moved meanwhile: no jump, its first report only records.
    Hold({40.0f, 100.0f});
    Settle();
    // With the record of (100, 100) still in place, the finger at x 40 would have panned the
    // camera by (100 - 40) x 0.5 = 30.
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_EQ(manager_->LastMouseClickPosition(), (engine::Vector2{40.0f, 100.0f}));
}

// Zoom requests through the input manager, with the limits 30 and 55 from 40.
struct CameraZoomCase {
    const char* name;
    // Positive notches zoom in, which makes the size smaller; one notch is worth 5. Zero here or
    // in a pinch field means that request is not made.
    float wheelNotches;
    float pinchOpen;
    float pinchClose;
    int repeats;
    float expectedSize;
};

// The fixture already derives from the framework's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraZoomTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraZoomCase> {};

TEST_P(CameraZoomTest, ZoomsByTheValueWithinTheLimits) {
    const CameraZoomCase& zoom = GetParam();
    for (int i = 0; i < zoom.repeats; ++i) {
        if (zoom.wheelNotches != 0.0f) engine_.GetInput().MouseWheel(zoom.wheelNotches);
        if (zoom.pinchOpen != 0.0f) input_->OnPinchOpenGesture.Raise(zoom.pinchOpen);
        if (zoom.pinchClose != 0.0f) input_->OnPinchCloseGesture.Raise(zoom.pinchClose);
        // Settling inside the loop lets one zoom finish before the next is requested, because a
        // new zoom takes over one still playing.
        Settle();
    }
    EXPECT_NEAR(camera_->orthographicSize, zoom.expectedSize, 1e-4f);
}

// Worked from 40: five notches in would reach 15 and stop at 30, five out would reach 65 and stop
// at 55. Two pinches give 40 - 2 x 0.8 = 38.4 and 40 + 2 x 0.75 = 41.5. The names become part of
// the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Zooms, CameraZoomTest,
                         ::testing::Values(CameraZoomCase{"OneNotchIn", 1.0f, 0.0f, 0.0f, 1, 35.0f},
                                           CameraZoomCase{"OneNotchOut", -1.0f, 0.0f, 0.0f, 1, 45.0f},
                                           CameraZoomCase{"InStopsAtTheClosest", 1.0f, 0.0f, 0.0f, 5, 30.0f},
                                           CameraZoomCase{"OutStopsAtTheFurthest", -1.0f, 0.0f, 0.0f, 5, 55.0f},
                                           CameraZoomCase{"PinchOpenZoomsInALittle", 0.0f, 0.8f, 0.0f, 2, 38.4f},
                                           CameraZoomCase{"PinchCloseZoomsOutALittle", 0.0f, 0.0f, -0.75f, 2, 41.5f}),
                         [](const ::testing::TestParamInfo<CameraZoomCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMovementTest, ANewZoomTakesOverOneStillPlaying) {
    manager_->SetCameraZoom(50.0f);
    engine_.Tick();
    // The value is a target and not a step, so this must end at 32 with nothing left of the first
    // request's 50. Pans differ: they add up.
    manager_->SetCameraZoom(32.0f);
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 32.0f, 1e-4f);
    manager_->SetCameraZoom(5.0f);
    Settle();
    EXPECT_NEAR(camera_->orthographicSize, 30.0f, 1e-4f);
}

// With bounds (20, 10), where the next move's check puts a camera that stands at `from`.
struct CameraBoundsCase {
    engine::Vector2 from;
    engine::Vector2 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const CameraBoundsCase& bounds, std::ostream* out) {
    *out << "from (" << bounds.from.x << ", " << bounds.from.y << ")";
}

class CameraBoundsTest : public CameraMovementTest, public ::testing::WithParamInterface<CameraBoundsCase> {};

TEST_P(CameraBoundsTest, TheNextMovesCheckPutsTheCameraBackInside) {
    CameraSettings settings;
    // Bounds reach from the origin to either side: x may lie from -20 to 20 and y from -10 to 10,
    // the edges included.
    settings.cameraBounds = {20.0f, 10.0f};
    manager_->ApplySettings(settings);
    eye_->GetTransform().SetPosition({GetParam().from.x, GetParam().from.y, -10.0f});
    // A move by nothing leaves only the bounds check to act. No tick follows, so the camera has to
    // be put back within this call and not by an animation.
    manager_->MoveCameraByVector({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(Position().x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(Position().y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
}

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
    // The capture is opened before the manager exists, so a message logged while it is being added
    // would be counted too.
    engine::LogCapture log;
    engine::Object* managers = engine.CreateObject("Managers");
    auto* manager = managers->AddComponent<CameraManager>();
    manager->OnSceneSwitched(engine.GetScenes().GetActiveScene());
    manager->CameraZoomByFactor(3.0f);
    manager->MoveCameraByVector({10.0f, 10.0f});
    manager->SetCenterCamera();
    EXPECT_EQ(manager->CurrentSceneCamera(), nullptr);
    EXPECT_EQ(log.Count("the scene has no main camera"), 1);
}

TEST(CameraSettingsTest, TheShippedContentSetsEveryValueCleanly) {
    // The warning total runs on from test to test, so only the difference around the load says
    // anything about this content.
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const CameraSettings settings = CameraSettings::Load();
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    // The maps are authored about 43 x 25 world units: the content zooms far closer than the
    // constructor's 40, and zoom stays useful both ways.
    const CameraSettings constructorValues;
    EXPECT_LT(settings.defaultCameraDistance, constructorValues.defaultCameraDistance);
    EXPECT_LT(settings.minCameraDistance, settings.defaultCameraDistance);
    EXPECT_GT(settings.maxCameraDistance, settings.defaultCameraDistance);
    // A drag at the default zoom moves the map about as far as the pointer (720 px high window).
    const float unitsPerPixel = 2.0f * static_cast<float>(settings.defaultCameraDistance) / 720.0f;
    // The view is twice the distance high, so at an example distance of 18 one pixel covers 36 /
    // 720 = 0.05 units and the factor may lie between 0.0375 and 0.0625. A new default distance in
    // the content may therefore need a new factor.
    EXPECT_NEAR(settings.cameraMoveSpeedFactor, unitsPerPixel, unitsPerPixel * 0.25f);
}

TEST(CameraSettingsTest, TheGamesCameraManagerComesWithTheContentValues) {
    engine::Engine engine;
    GameTemplates::Register(engine.GetTemplates(), false);
    engine::Object* copy = engine.Instantiate(std::string(CameraManager::kTypeName));
    ASSERT_NE(copy, nullptr);
    auto* manager = copy->GetComponent<CameraManager>();
    ASSERT_NE(manager, nullptr);
    const CameraSettings content = CameraSettings::Load();
    EXPECT_EQ(manager->DefaultCameraDistance(), content.defaultCameraDistance);
    EXPECT_EQ(manager->MinCameraDistance(), content.minCameraDistance);
    EXPECT_EQ(manager->CameraBounds(), content.cameraBounds);
}

// A damaged field keeps its default and warns; the others are read.
struct CameraSettingsCase {
    const char* name;
    nlohmann::json document;
    int expectedWarnings;
    CameraSettings expected;
};

// Starts from the defaults and applies one change, so a case names only the field it expects to
// differ. The plain function pointer accepts lambdas only while they capture nothing.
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
    // The reader is still alive here, so the warnings have to be raised before Read returns, the
    // one for an unknown field included.
    EXPECT_EQ(engine::SettingsReader::TotalWarnings() - warningsBefore, GetParam().expectedWarnings);
    EXPECT_EQ(read.defaultCameraDistance, expected.defaultCameraDistance);
    EXPECT_EQ(read.maxCameraDistance, expected.maxCameraDistance);
    EXPECT_EQ(read.minCameraDistance, expected.minCameraDistance);
    EXPECT_FLOAT_EQ(read.cameraMoveSpeedFactor, expected.cameraMoveSpeedFactor);
    EXPECT_EQ(read.cameraBounds, expected.cameraBounds);
    EXPECT_FLOAT_EQ(read.cameraZoomAnimationDurationS, expected.cameraZoomAnimationDurationS);
    EXPECT_FLOAT_EQ(read.cameraMoveAnimationDurationS, expected.cameraMoveAnimationDurationS);
}

// Missing fields are silent. A list for the bounds drops both axes with one warning, but a bad y
// alone still lets x become 12. Limits that cross, a maximum of 10 under a minimum of 20, lose
// both values with a single warning. In these initialisers, name and value pairs become an object
// and {1, 2} becomes an array.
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
        CameraSettingsCase{"LimitsTheWrongWayRound",
                           {{"maxCameraDistance", 10}, {"minCameraDistance", 20}},
                           1,
                           CameraSettings()}),
    [](const ::testing::TestParamInfo<CameraSettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
