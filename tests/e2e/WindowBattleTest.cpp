#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "devtools/DeviceOptimizationManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraManager.h"
#include "flow/CameraSettings.h"
#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "sdl/SdlFixture.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/BottomPanelView.h"
#include "ui/battle/LeftVerticalPanelView.h"
#include "ui/battle/TopPanelUIView.h"
#include "ui/battle/UpgradeUIElement.h"
#include "ui/framework/ValueToggle.h"

namespace {

using engine::Vector2;

constexpr const char* kBattleScenario = "Scenario01";
// Fixed, so that draws from the default random generator start from the same state in each test.
constexpr std::uint32_t kBattleSeed = 1001;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
// The start-up's wait, the menu and the two scene changes take some 450 frames; far more is a
// failure.
constexpr int kBattleStartFrameLimit = 60 * 20;

// Chooses which SDL events PointerDown, PointerMove and PointerUp push, so that one test body
// covers both devices.
enum class PointerKind { MOUSE, FINGER };
// Press, motion and release must carry the same id to count as one touch. The pinch test uses its
// own ids, 1 and 2.
constexpr SDL_FingerID kDragFinger = 3;

// The whole game in an offscreen window, started into one scenario on folders of its own and
// driven only through SDL's event queue, one fixed 1/60 s frame per tick.
class WindowBattleTest : public sdltest::SdlFixture {
protected:
    // The folders, the seed and the start scenario come before the window and the start-up scene,
    // because the game may read them as soon as it starts.
    void SetUp() override {
        environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
        // Instances left by an earlier test in the same process would otherwise carry their state
        // into this battle.
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        engine::Random::Default().Seed(kBattleSeed);
        GameScenes::SetStartScenario(kBattleScenario);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(kWindowWidth, kWindowHeight));
        // Read back only the frames a test looks at.
        renderer_->SetCaptureEveryFrame(false);
        FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager::AutoInitialize();
        GameScenes::Register(Engine());
        Engine().GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        // BattleRuns is asked before each tick, so the loop stops on the first frame the battle
        // runs, and after 1200 ticks, 20 s of game time, at the latest.
        for (int frame = 0; frame < kBattleStartFrameLimit && !BattleRuns(); ++frame) Engine().Tick();
        ASSERT_TRUE(BattleRuns()) << "the battle of " << kBattleScenario << " did not start";
        map_ = MapManager::Instance();
        ASSERT_NE(map_, nullptr);
        // Should the player hold several nodes, the last one in the collection is kept.
        for (const auto& node : map_->MapNodesCollection()) {
            if (node->ParentId() == Constants::NODE_PLAYER_PARENT_ID) playerNode_ = node.get();
        }
        ASSERT_NE(playerNode_, nullptr) << "the player has no node";
        // The map's drawings settle: the camera's zoom, the nodes' first look.
        Frames(30);
    }

    void TearDown() override {
        // The engine goes first, so that the scene objects it takes down are gone before the
        // settings they may use are reset.
        engine_.reset();
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    // Both managers can be null while the start-up scene and the menu run, hence the null checks
    // ahead of each use. The directory name is compared too, so a battle of some other scenario
    // does not count.
    static bool BattleRuns() {
        const GameManager* game = GameManager::Instance();
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return game != nullptr && game->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
               scenarios->IsBattleRunning() && scenarios->CurrentScenarioDirectoryName() == kBattleScenario;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().Tick();
    }
    // Ticks until done() holds or the limit passes; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each tick, so one that already holds costs no frame. It
        // is evaluated once more for the return value, which also covers the last tick; done()
        // should therefore have no side effects.
        for (int i = 0; i < limit && !done(); ++i) Engine().Tick();
        return done();
    }
    // One frame drawn and read back.
    void CaptureFrame() {
        // SetUp turned the capture of every frame off, so the request has to precede the tick that
        // draws. A failed assertion here only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        renderer_->CaptureNextFrame();
        Engine().Tick();
        ASSERT_TRUE(renderer_->HasCapture());
    }

    // The node the player starts with.
    MapNode& PlayerNode() const { return *playerNode_; }
    // A neighbour of the node held by the given side.
    MapNode* NeighbourOf(const MapNode& node, int parentId) const {
        // Takes the first match in the order of the connections and returns null when that side
        // holds no neighbour, so callers check the result.
        for (const MapConnection* connection : node.ConnectionsReference()) {
            MapNode* other = connection->GetNodeOppositeTo(node.NodeId());
            if (other != nullptr && other->ParentId() == parentId) return other;
        }
        return nullptr;
    }

    // Window pixels of a point on the map, through the main camera.
    static Vector2 WindowPointOf(const engine::Vector3& world) {
        // The result holds for the camera's present position and zoom only; a point taken before a
        // pan or zoom no longer marks the same spot on the map.
        return engine::Camera::Main()->WorldToScreenPoint(world);
    }
    static Vector2 WindowPointOf(const MapNode& node) { return WindowPointOf(node.MapPostion()); }
    // Window pixels of the centre of an interface rectangle: the reference screen is scaled
    // uniformly and letterboxed into the window.
    static Vector2 WindowPointOf(const engine::RectTransform& rect) {
        const Vector2 reference = engine::RectTransform::kReferenceSize;
        // The smaller ratio makes the whole reference screen fit, and the offset halves what is
        // left over. A 1600x1200 reference, for example, would give min(0.8, 0.6) = 0.6, a picture
        // 960 pixels wide and bars of 160 on the left and right. No vertical flip is made, so
        // ScreenRect has to measure y downwards as SDL does.
        const float scale = std::min(kWindowWidth / reference.x, kWindowHeight / reference.y);
        const Vector2 offset{(kWindowWidth - reference.x * scale) * 0.5f, (kWindowHeight - reference.y * scale) * 0.5f};
        const Vector2 center = rect.ScreenRect().Center();
        return {offset.x + center.x * scale, offset.y + center.y * scale};
    }

    // Mouse and finger events, pushed into SDL's queue; each takes effect on the next tick.
    void MouseMove(Vector2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        // SDL's mouse positions are whole pixels; rounding picks the nearest one, 640 for 639.6,
        // where a plain cast would give 639.
        event.motion.x = static_cast<Sint32>(std::lround(at.x));
        event.motion.y = static_cast<Sint32>(std::lround(at.y));
        Push(event);
    }
    void MouseButton(bool down, Vector2 at) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(std::lround(at.x));
        event.button.y = static_cast<Sint32>(std::lround(at.y));
        Push(event);
    }
    void Wheel(int notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // SDL reports a wheel turn both as a whole and as a precise number, so both are filled and
        // a reader of either sees the same turn. Positive notches turn the wheel away from the
        // user.
        event.wheel.y = notches;
        event.wheel.preciseY = static_cast<float>(notches);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(event);
    }
    void Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        // SDL gives touch positions as fractions of the window, not pixels: (640, 180) becomes
        // (0.5, 0.25).
        event.tfinger.x = at.x / static_cast<float>(kWindowWidth);
        event.tfinger.y = at.y / static_cast<float>(kWindowHeight);
        Push(event);
    }
    // Fills in the key code but no scancode, and no release follows, so it suits input that reacts
    // to the press of a key code.
    void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        Push(event);
    }

    // One pointer's press, motion and release: the left mouse button or a single finger.
    void PointerDown(PointerKind kind, Vector2 at) {
        if (kind == PointerKind::FINGER) {
            Finger(SDL_FINGERDOWN, kDragFinger, at);
            return;
        }
        // The motion comes first so that the mouse is already at the point when the button goes
        // down. A finger needs none, as its press brings its own position.
        MouseMove(at);
        MouseButton(true, at);
    }
    void PointerMove(PointerKind kind, Vector2 at) {
        if (kind == PointerKind::FINGER) {
            Finger(SDL_FINGERMOTION, kDragFinger, at);
            return;
        }
        MouseMove(at);
    }
    void PointerUp(PointerKind kind, Vector2 at) {
        if (kind == PointerKind::FINGER) {
            Finger(SDL_FINGERUP, kDragFinger, at);
            return;
        }
        MouseButton(false, at);
    }
    // Motion, press and release are all queued before the single tick, so the game meets them in
    // the same frame. Effects that take longer need further frames from the caller.
    void Click(Vector2 at) {
        MouseMove(at);
        MouseButton(true, at);
        MouseButton(false, at);
        Frames(1);
    }

    // A point a little below and right of a node's centre: on its body, clear of the charge
    // figure at the centre, the mode icon above it and the highlight at the top left.
    static Vector2 BodyProbeOf(const MapNode& node) {
        // Half a radius along both axes lies about 0.71 radius from the centre, still inside the
        // circle. World y grows upwards, so subtracting moves the probe down.
        const float offset = 0.5f * BattleLookSettings::Instance().nodeRadius;
        const engine::Vector3 center = node.MapPostion();
        return WindowPointOf(engine::Vector3{center.x + offset, center.y - offset, center.z});
    }
    engine::Color BodyPixelOf(const MapNode& node) const {
        // Reads from the captured frame, so CaptureFrame has to run after the change a test wants
        // to see.
        const Vector2 at = BodyProbeOf(node);
        return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The body sprite's plain grey (#e2e2e2) tints the owner's colour.
    static engine::Color BodyShadeOf(const engine::Color& main) {
        // 0xe2 is 226, so a full channel of 1.0 is expected on screen as about 0.886.
        constexpr float kBodyShade = 226.0f / 255.0f;
        return {main.r * kBodyShade, main.g * kBodyShade, main.b * kBodyShade, 1.0f};
    }
    static engine::Color PlayerColor(const MapNode& playerNode) {
        return playerNode.CachedParentReference()->Settings().MainColor();
    }

    // Packets on the node's lines, whoever sent them.
    static int PacketsAround(const MapNode& node) {
        int packets = 0;
        for (const MapConnection* connection : node.ConnectionsReference()) {
            packets += static_cast<int>(connection->ChargesCollection().size());
        }
        return packets;
    }

    // Both pointers are borrowed from the running battle: SetUp fills them in, and they must not
    // be used once TearDown has destroyed the engine.
    MapManager* map_ = nullptr;
    MapNode* playerNode_ = nullptr;
};

// Points on the map where Scenario01 has nothing: below the nodes, away from the panels.
const engine::Vector3 kEmptyMapPoint{-4.0f, -9.0f, 0.0f};
// Ten units to the right of the first point and one below it, which makes a drag between the two
// long enough for a pan to show clearly.
const engine::Vector3 kOtherEmptyMapPoint{6.0f, -10.0f, 0.0f};

struct SendShareCase {
    const char* name;
    PointerKind pointer;
    SDL_Keycode percentKey;  // SDLK_UNKNOWN: the battle's starting 100 %
    // The share the map must report before the drag starts, on a scale up to 100.
    float percent;
};
// GoogleTest finds PrintTo through the argument's namespace and uses it to print the parameter, so
// a failure shows the case's name rather than its raw bytes. The other case types do the same.
void PrintTo(const SendShareCase& c, std::ostream* out) { *out << c.name; }

// TEST_P needs a fixture that carries the parameter. Deriving one for each case type leaves the
// base fixture free for the plain TEST_F tests below.
class WindowSendTest : public WindowBattleTest, public ::testing::WithParamInterface<SendShareCase> {};

// A drag from the player's node to a neutral neighbour sends the chosen share; the packet takes
// the node, which the next frames draw in the player's colour.
TEST_P(WindowSendTest, ADragToANeutralNeighbourSendsThePacketThatTakesIt) {
    const SendShareCase& c = GetParam();
    MapNode& home = PlayerNode();
    MapNode* target = NeighbourOf(home, Constants::NODE_NEUTRAL_PARENT_ID);
    ASSERT_NE(target, nullptr);
    const engine::Color player = PlayerColor(home);

    ASSERT_NO_FATAL_FAILURE(CaptureFrame());
    EXPECT_TRUE(sdltest::ColorNear(BodyPixelOf(home), BodyShadeOf(player))) << "the player's node";
    // The margin of 0.15 rules out a neutral colour that merely resembles the player's, so the
    // match at the end of the test shows a real change of owner.
    EXPECT_FALSE(sdltest::ColorNear(BodyPixelOf(*target), BodyShadeOf(player), 0.15f)) << "the neutral node";

    // The key gets a frame of its own, so the new share is in force well before the release that
    // uses it. Without a key, the assertion below checks the starting share instead.
    if (c.percentKey != SDLK_UNKNOWN) {
        Key(c.percentKey);
        Frames(1);
    }
    ASSERT_FLOAT_EQ(map_->ChargeSendPercentFactor(), c.percent);

    const Vector2 from = WindowPointOf(home);
    const Vector2 to = WindowPointOf(*target);
    PointerDown(c.pointer, from);
    Frames(1);
    // Each step has its own frame, so the game sees a moving drag and not a jump. The sixth step
    // lands on the target itself, so the pointer has been over it for a frame before the release.
    for (int step = 1; step <= 6; ++step) {
        PointerMove(c.pointer, from + (to - from) * (static_cast<float>(step) / 6.0f));
        Frames(1);
    }
    // The charge the release sends from, set through the model so the share is exact.
    constexpr int kSenderCharge = 20;
    // Set only after the drag's frames, since the node's charge may change while they tick. A
    // single tick separates this from the check of what remains.
    home.Values().SetChargeValue(kSenderCharge);
    PointerUp(c.pointer, to);
    Frames(1);

    // Of 20, a share of 50 % sends 10 and leaves 10; 100 % sends all 20 and leaves 0.
    const int sent = static_cast<int>(std::floor(kSenderCharge * c.percent / 100.0f));
    EXPECT_EQ(home.Values().ChargeValue(), kSenderCharge - sent);
    const MapConnection* line = map_->TryGetNodesConnection(home, *target);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->ChargesCollection().size(), 1u) << "the packet is on the line to the neighbour";
    EXPECT_EQ(SelectingManager::Instance()->LastSelectedNode(), target) << "the release selects the target";

    // The packet needs time to travel; 600 ticks allow it 10 s of game time.
    ASSERT_TRUE(FramesUntil([&] { return target->ParentId() == Constants::NODE_PLAYER_PARENT_ID; }, 60 * 10))
        << "the packet never took the neighbour";
    // The arrival that changed the owner also has to have used up the packet, leaving the line
    // empty in the same frame.
    EXPECT_TRUE(line->ChargesCollection().empty());
    // The retake animation plays out before the body is read again.
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(CaptureFrame());
    EXPECT_TRUE(sdltest::ColorNear(BodyPixelOf(*target), BodyShadeOf(player))) << "the taken node";
}

// The last argument turns each case into the ending of its test name. GoogleTest accepts only
// letters, digits and underscores there and wants the names unique, so the case names hold no
// spaces or signs.
INSTANTIATE_TEST_SUITE_P(
    Shares, WindowSendTest,
    ::testing::Values(SendShareCase{"Everything", PointerKind::MOUSE, SDLK_UNKNOWN, 100.0f},
                      SendShareCase{"HalfAfterKeyThree", PointerKind::MOUSE, SDLK_3, 50.0f},
                      SendShareCase{"EverythingByFinger", PointerKind::FINGER, SDLK_UNKNOWN, 100.0f}),
    [](const ::testing::TestParamInfo<SendShareCase>& info) { return std::string(info.param.name); });

enum class DragStart { PLAYER_NODE, EMPTY_MAP };
// START_NODE releases at the very point of the press, after the drag has been out to the other
// empty point and back.
enum class DragEnd { EMPTY_MAP, START_NODE };

struct DragWithoutSendCase {
    const char* name;
    PointerKind pointer;
    DragStart start;
    DragEnd end;
    // True expects the camera to have moved by more than 0.2 units; false expects no movement at
    // all and the player's node still selected.
    bool pans;
};
void PrintTo(const DragWithoutSendCase& c, std::ostream* out) { *out << c.name; }

class WindowDragTest : public WindowBattleTest, public ::testing::WithParamInterface<DragWithoutSendCase> {};

// Released off any neighbour the drag sends nothing, and a drag from the player's node never
// pans the camera; the same movement from empty map does.
TEST_P(WindowDragTest, ADragReleasedOffANeighbourSendsNothingAndOnlyEmptyMapPans) {
    const DragWithoutSendCase& c = GetParam();
    MapNode& home = PlayerNode();
    const engine::Vector3 eye = engine::Camera::Main()->GetTransform().Position();
    // The window points are all worked out before the press. A pan moves the camera, and points
    // computed during it would no longer describe the same pointer path.
    const Vector2 from = c.start == DragStart::PLAYER_NODE ? WindowPointOf(home) : WindowPointOf(kEmptyMapPoint);
    // Out to the other empty point, then on to where the release is.
    const Vector2 away = WindowPointOf(kOtherEmptyMapPoint);
    const Vector2 to = c.end == DragEnd::START_NODE ? from : away;
    const int charge = home.Values().ChargeValue();

    PointerDown(c.pointer, from);
    Frames(1);
    for (int step = 1; step <= 8; ++step) {
        PointerMove(c.pointer, from + (away - from) * (static_cast<float>(step) / 8.0f));
        Frames(1);
    }
    // For a release on empty map, `to` equals `away`, so these four moves only hold the pointer
    // still. For a release on the start node they lead it back in quarters.
    for (int step = 1; step <= 4; ++step) {
        PointerMove(c.pointer, away + (to - away) * (static_cast<float>(step) / 4.0f));
        Frames(1);
    }
    // The pan's animation finishes while the pointer is still down.
    Frames(10);
    // Read before the release, so that only the drag itself is measured and not anything the
    // release sets off.
    const engine::Vector3 during = engine::Camera::Main()->GetTransform().Position();
    PointerUp(c.pointer, to);
    Frames(10);

    // Not an equality, because the node may gain charge during the 33 ticks since the first
    // reading, whereas a send would take charge away.
    EXPECT_GE(home.Values().ChargeValue(), charge) << "the node sent charge";
    EXPECT_EQ(PacketsAround(home), 0);
    // The sum of the shifts along x and y, so movement on either axis shows; z plays no part in a
    // pan.
    const float moved = std::abs(during.x - eye.x) + std::abs(during.y - eye.y);
    if (c.pans) {
        EXPECT_GT(moved, 0.2f) << "a drag on empty map pans";
    } else {
        EXPECT_FLOAT_EQ(moved, 0.0f) << "the drag from the node panned the camera";
        EXPECT_EQ(SelectingManager::Instance()->LastSelectedNode(), &home) << "the start node stays selected";
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, WindowDragTest,
                         ::testing::Values(DragWithoutSendCase{"FromTheNodeToEmptyMap", PointerKind::MOUSE,
                                                               DragStart::PLAYER_NODE, DragEnd::EMPTY_MAP, false},
                                           DragWithoutSendCase{"FromTheNodeBackToIt", PointerKind::MOUSE,
                                                               DragStart::PLAYER_NODE, DragEnd::START_NODE, false},
                                           DragWithoutSendCase{"OnEmptyMap", PointerKind::MOUSE, DragStart::EMPTY_MAP,
                                                               DragEnd::EMPTY_MAP, true},
                                           DragWithoutSendCase{"FingerFromTheNodeToEmptyMap", PointerKind::FINGER,
                                                               DragStart::PLAYER_NODE, DragEnd::EMPTY_MAP, false},
                                           DragWithoutSendCase{"FingerOnEmptyMap", PointerKind::FINGER,
                                                               DragStart::EMPTY_MAP, DragEnd::EMPTY_MAP, true}),
                         [](const ::testing::TestParamInfo<DragWithoutSendCase>& info) {
                             return std::string(info.param.name);
                         });

// Two fingers on empty map: the distance must change by more than the threshold before a
// pinch is reported, and then against the distance of the last report.
TEST_F(WindowBattleTest, APinchReportsOnlyChangesPastTheThreshold) {
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    std::vector<float> opens;
    std::vector<float> closes;
    // The test object serves as the key for unsubscribing. The handlers write to local vectors, so
    // they have to be removed before the test returns.
    input->OnPinchOpenGesture.Subscribe(this, [&opens](float value) { opens.push_back(value); });
    input->OnPinchCloseGesture.Subscribe(this, [&closes](float value) { closes.push_back(value); });

    const Vector2 left{590.0f, 600.0f};
    Finger(SDL_FINGERDOWN, 1, left);
    // Both fingers land in the same frame, 100 pixels apart, which is the first distance to
    // compare with.
    Finger(SDL_FINGERDOWN, 2, left + Vector2{100.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(input->IsDoubleTouch());
    Finger(SDL_FINGERMOTION, 2, left + Vector2{104.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(opens.empty()) << "4 px is within the threshold";
    EXPECT_TRUE(closes.empty());
    // The step from 104 is only 2 pixels, but from the starting 100 it is 6. A report here shows
    // that the unreported 104 did not become the new base. Its value is the old distance over the
    // new, 100/106 or about 0.943.
    Finger(SDL_FINGERMOTION, 2, left + Vector2{106.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_NEAR(opens[0], 100.0f / 106.0f, 1e-5f);
    // Measured from the reported 106, the change is again 6 pixels. A closing pinch gives the
    // shorter distance over the longer with a minus sign, so the size is the same as before and
    // the sign tells the direction.
    Finger(SDL_FINGERMOTION, 2, left + Vector2{100.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_NEAR(closes[0], -100.0f / 106.0f, 1e-5f);
    EXPECT_EQ(opens.size(), 1u);
    Finger(SDL_FINGERUP, 2, left + Vector2{100.0f, 0.0f});
    Finger(SDL_FINGERUP, 1, left);
    Frames(1);
    EXPECT_FALSE(input->IsDoubleTouch());
    input->OnPinchOpenGesture.Unsubscribe(this);
    input->OnPinchCloseGesture.Unsubscribe(this);
}

// Wheel notches one at a time, each given time to animate: the zoom stops at the content's
// limits, not at the camera manager's own defaults.
TEST_F(WindowBattleTest, TheWheelZoomsWithinTheContentLimits) {
    const CameraSettings content = CameraSettings::Load();
    ASSERT_EQ(CameraManager::Instance()->MinCameraDistance(), content.minCameraDistance);
    ASSERT_EQ(CameraManager::Instance()->MaxCameraDistance(), content.maxCameraDistance);
    ASSERT_NE(content.minCameraDistance, CameraSettings{}.minCameraDistance) << "the content sets its own limits";
    const engine::Camera& camera = *engine::Camera::Main();
    ASSERT_FLOAT_EQ(camera.orthographicSize, static_cast<float>(content.defaultCameraDistance));
    const int animationFrames = static_cast<int>(std::ceil(content.cameraZoomAnimationDurationS * 60.0f)) + 2;

    struct WheelRun {
        int notch;
        float firstSize;
        float limit;
    };
    // One notch is one zoom step; ten notches cross the whole range.
    const float step = content.cameraWheelZoomStep;
    const WheelRun runs[] = {
        {1, static_cast<float>(content.defaultCameraDistance) / step, static_cast<float>(content.minCameraDistance)},
        {-1, static_cast<float>(content.minCameraDistance) * step, static_cast<float>(content.maxCameraDistance)},
    };
    for (const WheelRun& run : runs) {
        SCOPED_TRACE(run.notch);
        float smallest = camera.orthographicSize;
        float largest = camera.orthographicSize;
        for (int notch = 0; notch < 10; ++notch) {
            Wheel(run.notch);
            for (int frame = 0; frame < animationFrames; ++frame) {
                Frames(1);
                smallest = std::min(smallest, camera.orthographicSize);
                largest = std::max(largest, camera.orthographicSize);
            }
            if (notch == 0) {
                EXPECT_FLOAT_EQ(camera.orthographicSize, run.firstSize);
            }
        }
        EXPECT_FLOAT_EQ(camera.orthographicSize, run.limit);
        EXPECT_GE(smallest, static_cast<float>(content.minCameraDistance));
        EXPECT_LE(largest, static_cast<float>(content.maxCameraDistance));
    }
}

enum class PanelControl { SPEED_TWO, PERCENT_FIFTY };

struct PanelPressCase {
    const char* name;
    PanelControl control;
};
void PrintTo(const PanelPressCase& c, std::ostream* out) { *out << c.name; }

class WindowPanelTest : public WindowBattleTest, public ::testing::WithParamInterface<PanelPressCase> {};

// A click on a panel's toggle acts on the panel and never reaches the map: no map click, the
// selection stays. The same click on empty map is a map click.
TEST_P(WindowPanelTest, APressOnAPanelToggleActsOnItsPanelAndNeverReachesTheMap) {
    SelectingManager* selecting = SelectingManager::Instance();
    ASSERT_NE(selecting, nullptr);
    int mapClicks = 0;
    selecting->OnMapClick.Subscribe(this, [&mapClicks](engine::Vector3) { ++mapClicks; });
    // This click shows that the counter works; without it, an unchanged count after the panel's
    // press would prove nothing.
    Click(WindowPointOf(kEmptyMapPoint));
    EXPECT_EQ(mapClicks, 1) << "a click on empty map reaches the map";
    MapNode& home = PlayerNode();
    // Selecting the node must not count as a map click either, as the last check still expects 1.
    Click(WindowPointOf(home));
    ASSERT_EQ(selecting->LastSelectedNode(), &home);

    ValueToggle* toggle = nullptr;
    if (GetParam().control == PanelControl::SPEED_TWO) {
        auto* view = Engine().FindObjectOfType<TopPanelUIView>();
        ASSERT_NE(view, nullptr);
        // The toggle is found by its value and not by its place, so the test does not depend on
        // the order of the buttons.
        for (ValueToggle* speed : view->SpeedToggles().Toggles()) {
            if (speed->Value() == 2.0f) toggle = speed;
        }
    } else {
        auto* view = Engine().FindObjectOfType<LeftVerticalPanelView>();
        ASSERT_NE(view, nullptr);
        for (ValueToggle* percent : view->TogglesCollection()) {
            if (percent->Value() == 50.0f) toggle = percent;
        }
    }
    ASSERT_NE(toggle, nullptr);
    // Were the toggle already on, its state after the click would not show that the click had
    // worked.
    ASSERT_FALSE(toggle->IsOn());
    const Vector2 at = WindowPointOf(*toggle->GetComponent<engine::RectTransform>());
    ASSERT_GE(at.x, 0.0f);
    ASSERT_LT(at.x, static_cast<float>(kWindowWidth));
    ASSERT_GE(at.y, 0.0f);
    ASSERT_LT(at.y, static_cast<float>(kWindowHeight));
    Click(at);
    Frames(2);

    EXPECT_TRUE(toggle->IsOn());
    // Each case also checks the other panel's value, so a press that acted on both would fail.
    if (GetParam().control == PanelControl::SPEED_TWO) {
        EXPECT_FLOAT_EQ(Engine().GetTime().timeScale, 2.0f);
        EXPECT_FLOAT_EQ(map_->ChargeSendPercentFactor(), 100.0f);
    } else {
        EXPECT_FLOAT_EQ(map_->ChargeSendPercentFactor(), 50.0f);
        EXPECT_FLOAT_EQ(Engine().GetTime().timeScale, 1.0f);
    }
    EXPECT_EQ(mapClicks, 1) << "the panel's press reached the map";
    EXPECT_EQ(selecting->LastSelectedNode(), &home);
    selecting->OnMapClick.Unsubscribe(this);
}

INSTANTIATE_TEST_SUITE_P(Toggles, WindowPanelTest,
                         ::testing::Values(PanelPressCase{"SpeedTimesTwo", PanelControl::SPEED_TWO},
                                           PanelPressCase{"FiftyPercent", PanelControl::PERCENT_FIFTY}),
                         [](const ::testing::TestParamInfo<PanelPressCase>& info) {
                             return std::string(info.param.name);
                         });

struct ModeBuyCase {
    const char* name;
    NodeModeType mode;
};
void PrintTo(const ModeBuyCase& c, std::ostream* out) { *out << c.name; }

class WindowModeTest : public WindowBattleTest, public ::testing::WithParamInterface<ModeBuyCase> {};

// The selected node holding exactly a mode's price buys it with a click on its element; one
// short of the price buys nothing.
TEST_P(WindowModeTest, ClickingAModeWithExactlyItsPriceBuysIt) {
    const NodeModeType mode = GetParam().mode;
    MapNode& home = PlayerNode();
    ASSERT_NE(home.Values().ProfileModeType(), mode);
    // The node has to be selected first, as the purchase applies to the selected node.
    Click(WindowPointOf(home));
    ASSERT_EQ(SelectingManager::Instance()->LastSelectedNode(), &home);

    auto* modes = Engine().FindObjectOfType<BottomPanelView>();
    ASSERT_NE(modes, nullptr);
    UpgradeUIElement* element = nullptr;
    for (UpgradeUIElement* shown : modes->SpawnedUpgrades()) {
        if (shown->CachedProfile()->ModeType() == mode) element = shown;
    }
    ASSERT_NE(element, nullptr);
    const int cost = element->CachedProfile()->ProfileCost().ChargeCost();
    // A price of at least 1 keeps cost - 1 from going negative.
    ASSERT_GT(cost, 0);
    const Vector2 at = WindowPointOf(*element->rootRect);
    ASSERT_GE(at.x, 0.0f);
    ASSERT_LT(at.x, static_cast<float>(kWindowWidth));
    ASSERT_GE(at.y, 0.0f);
    ASSERT_LT(at.y, static_cast<float>(kWindowHeight));

    // With a price of 30, for example, the click at 29 has to leave both the 29 and the old mode
    // untouched.
    home.Values().SetChargeValue(cost - 1);
    Click(at);
    EXPECT_NE(home.Values().ProfileModeType(), mode);
    EXPECT_EQ(home.Values().ChargeValue(), cost - 1);

    // The same point is clicked again, now with the exact price: the purchase has to use up the
    // whole charge and leave 0.
    home.Values().SetChargeValue(cost);
    Click(at);
    EXPECT_EQ(home.Values().ProfileModeType(), mode);
    EXPECT_EQ(home.Values().ChargeValue(), 0);
    EXPECT_EQ(SelectingManager::Instance()->LastSelectedNode(), &home) << "the element's press reached the map";
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowModeTest,
                         ::testing::Values(ModeBuyCase{"Defend", NodeModeType::DEFEND},
                                           ModeBuyCase{"Attack", NodeModeType::ATTACK}),
                         [](const ::testing::TestParamInfo<ModeBuyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
