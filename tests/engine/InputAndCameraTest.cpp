/*
 * Checks how input reports reach subscribers and how a camera maps between pixels and world units.
 * The input tests call Input directly, or queue samples in a headless backend that hands them over
 * during Tick, and then compare the events raised with the state Input keeps. The camera tests set
 * up a screen size and an eye position and convert points in both directions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/input/Input.h"

namespace {

using engine::Finger;
using engine::Input;
using engine::Vector2;

TEST(InputTest, ALiftedFingerIsStillCountedWhileItsUpIsRaised) {
    Input input;
    std::vector<int> countsAtUp;
    // The count is read inside the handler because the finger leaves the list after its up has
    // been raised: the first up still sees 2 fingers and the second sees 1.
    input.OnFingerUp.Subscribe([&](const Finger&) { countsAtUp.push_back(input.TouchCount()); });
    input.FingerDown(7, {10, 10});
    input.FingerDown(9, {50, 10});
    input.FingerUp(7, {12, 10});
    input.FingerUp(9, {50, 10});
    EXPECT_EQ(countsAtUp, (std::vector<int>{2, 1}));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, FingersKeepTheirTouchOrderAndMoves) {
    Input input;
    input.FingerDown(3, {1, 1});
    input.FingerDown(1, {2, 2});
    input.FingerMove(3, {5, 6});
    // A repeated down without an up only moves the finger.
    int downs = 0;
    // Subscribed after both fingers are down, so the count covers just the repeated down that
    // follows.
    input.OnFingerDown.Subscribe([&](const Finger&) { ++downs; });
    input.FingerDown(1, {8, 8});
    ASSERT_EQ(input.TouchCount(), 2);
    // Finger 3 touched first and keeps index 0, although its id is higher and it has moved since.
    EXPECT_EQ(input.GetTouch(0).id, 3);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{5, 6}));
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{8, 8}));
    EXPECT_EQ(downs, 0);
    // An up of a finger that never touched is ignored.
    input.FingerUp(42, {0, 0});
    EXPECT_EQ(input.TouchCount(), 2);
}

TEST(InputTest, AReleaseOfAButtonNeverPressedRaisesNothing) {
    Input input;
    int ups = 0;
    input.OnMouseButtonUp.Subscribe([&](engine::PointerButton, Vector2) { ++ups; });
    input.MouseButton(engine::PointerButton::Left, false, {3, 3});
    EXPECT_EQ(ups, 0);
    input.MouseButton(engine::PointerButton::Left, true, {3, 3});
    EXPECT_TRUE(input.IsMouseButtonHeld(engine::PointerButton::Left));
    input.MouseButton(engine::PointerButton::Left, false, {4, 3});
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(input.IsMouseButtonHeld(engine::PointerButton::Left));
}

TEST(InputTest, TheHeadlessBackendDeliversDeviceSamplesInQueueOrder) {
    engine::Engine engine;
    auto backend = std::make_unique<engine::HeadlessInputBackend>();
    // Taken before the move below, which empties the local pointer. The backend itself stays at
    // the same address and belongs to the engine from then on.
    engine::HeadlessInputBackend* queue = backend.get();
    engine.SetInputBackend(std::move(backend));
    std::vector<std::string> seen;
    Input& input = engine.GetInput();
    input.OnFingerDown.Subscribe([&](const Finger& f) { seen.push_back("down " + std::to_string(f.id)); });
    input.OnMouseWheel.Subscribe([&](float n) { seen.push_back("wheel " + std::to_string(static_cast<int>(n))); });
    input.OnKeyDown.Subscribe([&](const engine::KeyPress& k) { seen.push_back(k.alt ? "alt key" : "key"); });
    // Three kinds of sample go into the queue, and nothing is raised until Tick. The handlers
    // write to one list, so it would show the kinds being delivered in separate groups.
    queue->QueueFinger(engine::PointerInput::Kind::Down, 4, {1, 1});
    queue->QueueWheel(-2.0f);
    queue->QueueGameKey({engine::KeyCode::Return, true});
    engine.Tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 4", "wheel -2", "alt key"}));
}

// One view and a pair of points that must map onto each other. A narrowestAspect of 0 sets no
// lower bound, so the view simply follows the window's shape.
struct CameraCase {
    const char* name;
    Vector2 screen;
    float size;
    engine::Vector3 eye;
    Vector2 screenPoint;
    engine::Vector3 world;
    float narrowestAspect = 0.0f;
};

class CameraConversionTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversionTest, ScreenAndWorldPointsMapBothWays) {
    const CameraCase& c = GetParam();
    engine::Engine engine;
    engine.SetScreenSize(c.screen);
    engine::Object* object = engine.CreateObject("Main Camera");
    object->GetTransform().SetPosition(c.eye);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = c.size;
    camera->narrowestAspect = c.narrowestAspect;
    const engine::Vector3 world = camera->ScreenToWorldPoint(c.screenPoint);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    // Starts from the expected world point and not from the result above, so an error in one
    // conversion cannot cancel out an error in the other.
    const Vector2 back = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(back.x, c.screenPoint.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screenPoint.y, 1e-3f);
}

// The size is half the visible height in world units. In HalfSize, 1080 pixels show 10 units, or
// 108 pixels a unit, so x 1068 lies 108 pixels right of the centre at 960 and gives 1. In
// UprightTopEdge the window's aspect is 0.45, below 16/9, so the half height grows to 10 * (16/9)
// / 0.45 = 39.506.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        // The screen's centre is the camera's position.
        CameraCase{"Centre", {1280, 720}, 10.0f, {3, -2, -10}, {640, 360}, {3, -2, 0}},
        // The top edge is `size` units above the eye, the left edge size * aspect to its left.
        CameraCase{"TopLeftCorner", {1280, 720}, 10.0f, {0, 0, -10}, {0, 0}, {-17.777779f, 10.0f, 0}},
        // Screen y grows downwards, world y upwards.
        CameraCase{"BottomEdge", {800, 800}, 4.0f, {1, 1, 0}, {400, 800}, {1, -3, 0}},
        CameraCase{"HalfSize", {1920, 1080}, 5.0f, {0, 0, 0}, {1068, 540}, {1, 0, 0}},
        // A window narrower than the narrowest shape keeps that shape's width in view and shows
        // more height: upright, the left edge is where a 16:9 window's is.
        CameraCase{"UprightLeftEdge", {1080, 2400}, 10.0f, {0, 0, -10}, {0, 1200}, {-17.777779f, 0, 0}, 16.0f / 9.0f},
        CameraCase{"UprightTopEdge", {1080, 2400}, 10.0f, {0, 0, -10}, {540, 0}, {0, 39.50617f, 0}, 16.0f / 9.0f},
        // A wider window keeps the height.
        CameraCase{"WideTopEdge", {2400, 1080}, 10.0f, {0, 0, -10}, {1200, 0}, {0, 10.0f, 0}, 16.0f / 9.0f}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST(CameraTest, MainIsTheFirstActiveMainCameraAndAZeroScreenSizeIsIgnored) {
    engine::Engine engine;
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::Object* off = engine.CreateObject("Off");
    // This camera and the next are made before the expected one, so Main has to pass over an
    // inactive object and a camera with isMain off instead of taking the first it finds.
    off->AddComponent<engine::Camera>();
    off->SetActive(false);
    engine::Object* side = engine.CreateObject("Side");
    side->AddComponent<engine::Camera>()->isMain = false;
    engine::Object* main = engine.CreateObject("Main");
    auto* camera = main->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera);
    engine.SetScreenSize({0, 0});
    // The refused size leaves the default screen in place; a zero height would give the camera no
    // usable aspect.
    EXPECT_EQ(engine.ScreenSize(), (Vector2{1920, 1080}));
}

// An open dialog takes its keys before anything behind it hears them; a key it leaves goes on.
TEST(KeyInterceptorTest, AKeyTheInterceptorTakesIsNotRaisedAndTheOthersAre) {
    engine::Input input;
    std::vector<engine::KeyCode> heard;
    input.OnKeyDown.Subscribe([&heard](const engine::KeyPress& key) { heard.push_back(key.key); });
    std::vector<engine::KeyCode> offered;
    // Only the address of this variable matters: it identifies who set the interceptor, and
    // clearing works with that same address.
    int owner = 0;
    input.SetKeyInterceptor(&owner, [&offered](const engine::KeyPress& key) {
        offered.push_back(key.key);
        // True means the key is taken and OnKeyDown stays silent; false lets it go on to the
        // subscribers.
        return key.key == engine::KeyCode::Escape;
    });
    input.KeyDown({engine::KeyCode::Escape});
    input.KeyDown({engine::KeyCode::Space});
    EXPECT_EQ(offered, (std::vector<engine::KeyCode>{engine::KeyCode::Escape, engine::KeyCode::Space}));
    EXPECT_EQ(heard, (std::vector<engine::KeyCode>{engine::KeyCode::Space}));

    int someoneElse = 0;
    input.ClearKeyInterceptor(&someoneElse);
    input.KeyDown({engine::KeyCode::Escape});
    EXPECT_EQ(heard.size(), 1u) << "only its owner takes it away";
    input.ClearKeyInterceptor(&owner);
    input.KeyDown({engine::KeyCode::Escape});
    EXPECT_EQ(heard, (std::vector<engine::KeyCode>{engine::KeyCode::Space, engine::KeyCode::Escape}))
        << "without one every key is raised";
}

}  // namespace
