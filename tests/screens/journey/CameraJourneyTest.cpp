/*
 * Drives the battle camera with a mouse or with fingers and checks panning, zooming, recentring
 * and a press made while the pause menu closes. The checks mostly work in window pixels: they
 * project a map node through the camera before and after a gesture and compare the shift with the
 * pointer's own way. The fixture starts one scenario for each test and turns press, move and
 * release into mouse or finger events by the test parameter. Events are only queued, so a frame
 * has to run before their effect can be read.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "flow/CameraManager.h"
#include "flow/CameraSettings.h"
#include "flow/SelectingManager.h"
#include "gameroot/GameScenes.h"
#include "screens/journey/JourneyGame.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "support/PointerOrders.h"
#include "ui/battle/RecentreButtonController.h"
#include "ui/framework/SizeButton.h"
#include "ui/popups/GameMenuPopUpController.h"

namespace {

using journey::JourneyGame;
using journey::PlayerFolders;
using Kind = engine::PointerInput::Kind;

// Two different ids, so that the pinch is seen as two fingers at once; single-finger gestures use
// the first.
constexpr std::int64_t kCameraJourneyFinger = 7;
constexpr std::int64_t kCameraJourneySecondFinger = 8;
constexpr const char* kCameraJourneyScenario = "Scenario01";

const engine::Camera& SceneCamera() { return *engine::Camera::Main(); }

// Projected afresh on each call, so the same node gives a new pixel once the camera has panned or
// zoomed. Comparing two calls is how the tests measure camera movement.
engine::Vector2 SeenAt(const MapNode& node) { return SceneCamera().WorldToScreenPoint(node.MapPostion()); }

const MapNode* PlayersNode() {
    for (const auto& node : MapManager::Instance()->MapNodesCollection()) {
        if (node->ParentId() == Constants::NODE_PLAYER_PARENT_ID) return node.get();
    }
    return nullptr;
}

// The node nearest to the middle of the window: the one whose place the checks follow.
const MapNode* MiddleNode(engine::Vector2 window) {
    const MapNode* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& node : MapManager::Instance()->MapNodesCollection()) {
        const float distance = (SeenAt(*node) - window * 0.5f).Magnitude();
        // The strict comparison keeps the first of equally near nodes, and a map without nodes
        // leaves the result null.
        if (distance < nearest) {
            nearest = distance;
            best = node.get();
        }
    }
    return best;
}

// A window pixel of empty map in the window's middle part, as far from every node as can be
// found, off the interface.
engine::Vector2 EmptyMapPixel(engine::Vector2 window) {
    SelectingManager* selecting = SelectingManager::Instance();
    // The middle of the window is the fallback when the whole grid lies under the interface.
    engine::Vector2 best = window * 0.5f;
    float farthest = -1.0f;
    // Tries a 9 by 9 grid from 0.3 to 0.7 of the window in steps of 0.05. The bound is 0.71
    // because the repeated float additions may end slightly above 0.7 and would then lose the last
    // column or row.
    for (float fx = 0.3f; fx <= 0.71f; fx += 0.05f) {
        for (float fy = 0.3f; fy <= 0.71f; fy += 0.05f) {
            const engine::Vector2 at{window.x * fx, window.y * fy};
            if (selecting->IsPointerOverUI(at)) continue;
            float nearest = std::numeric_limits<float>::max();
            for (const auto& node : MapManager::Instance()->MapNodesCollection()) {
                nearest = std::min(nearest, (SeenAt(*node) - at).Magnitude());
            }
            // Keeps the pixel whose nearest node is farthest away. If one pixel has its nearest
            // node at 40 pixels and another at 90, the second wins. As farthest starts at -1, the
            // first pixel off the interface is accepted in any case.
            if (nearest > farthest) {
                farthest = nearest;
                best = at;
            }
        }
    }
    return best;
}

// Holds a running battle for each test. A fatal failure in SetUp makes the framework skip the test
// body, so the bodies can rely on the game, the window size and the camera manager being there.
class CameraJourneyTest : public ::testing::TestWithParam<journey::Pointer> {
protected:
    void SetUp() override {
        // Set before the game is built, so that the choice is in place when the game starts up.
        GameScenes::SetStartScenario(kCameraJourneyScenario);
        game_ = std::make_unique<JourneyGame>(GetParam());
        ASSERT_TRUE(game_->RunUntil([] { return JourneyGame::InBattle(kCameraJourneyScenario); }))
            << "the battle starts";
        game_->Frames(30);
        ASSERT_EQ(JourneyGame::CurrentPopUp(), nullptr) << "nothing stands over the battle";
        window_ = game_->engine->ScreenSize();
        camera_ = CameraManager::Instance();
        ASSERT_NE(camera_, nullptr);
    }
    // The start scenario is static and outlives the fixture, so it is set back here for the tests
    // that follow. The framework runs this even when SetUp failed.
    void TearDown() override { GameScenes::SetStartScenario(""); }

    bool Fingers() const { return game_->fingers; }
    void Down(engine::Vector2 at) {
        if (Fingers()) {
            game_->input->QueueFinger(Kind::Down, kCameraJourneyFinger, at);
        } else {
            // The mouse is moved to the spot before the button goes down, so the pointer does not
            // jump during the press. A finger needs no such step, as its press carries the first
            // position.
            game_->input->QueueMouseMove(at);
            game_->input->QueueMouseButton(engine::PointerButton::Left, true, at);
        }
    }
    void MoveTo(engine::Vector2 at) {
        if (Fingers()) {
            game_->input->QueueFinger(Kind::Move, kCameraJourneyFinger, at);
        } else {
            game_->input->QueueMouseMove(at);
        }
    }
    void Up(engine::Vector2 at) {
        if (Fingers()) {
            game_->input->QueueFinger(Kind::Up, kCameraJourneyFinger, at);
        } else {
            game_->input->QueueMouseButton(engine::PointerButton::Left, false, at);
        }
    }
    // A press at `from` dragged to `to` over `steps` frames, then let go. After each frame the
    // node is expected where the pointer has taken it: its place at the press plus the pointer's
    // way since, within a pixel and a half.
    void DragFollowing(engine::Vector2 from, engine::Vector2 to, const MapNode& node, int steps = 8) {
        // Taken before the press, as the later expectations are all measured from this pixel and
        // not from the previous step. Small errors that add up over the drag therefore show.
        const engine::Vector2 start = SeenAt(node);
        Down(from);
        game_->Frames(1);
        for (int step = 1; step <= steps; ++step) {
            const engine::Vector2 at = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
            MoveTo(at);
            game_->Frames(1);
            // With a drag of 80 pixels along x in 8 steps, step 2 has the pointer 20 pixels from
            // the press, and the node must be 20 pixels from its start as well.
            const engine::Vector2 expected = start + (at - from);
            EXPECT_NEAR(SeenAt(node).x, expected.x, 1.5f) << "step " << step;
            EXPECT_NEAR(SeenAt(node).y, expected.y, 1.5f) << "step " << step;
        }
        // The checks above are not fatal, so this release is reached even after a mismatch and the
        // pointer is not left pressed for the next gesture.
        Up(to);
        game_->Frames(2);
    }
    // Panned off the start and zoomed in a notch, so that recentring has something to do.
    void LookElsewhere() {
        const engine::Vector2 from = EmptyMapPixel(window_);
        Down(from);
        game_->Frames(1);
        for (int step = 1; step <= 4; ++step) {
            MoveTo(from + engine::Vector2{-0.04f * window_.x, -0.05f * window_.y} * static_cast<float>(step));
            game_->Frames(1);
        }
        // Released where the last move ended: four steps of -0.04 and -0.05 make -0.16 of the
        // width and -0.2 of the height.
        Up(from + engine::Vector2{-0.16f * window_.x, -0.2f * window_.y});
        game_->input->QueueMouseMove(window_ * 0.5f);
        game_->input->QueueWheel(1.0f);
        // Gives the zoom time to settle, so that it does not run on into the recentring that
        // follows.
        game_->Frames(30);
    }
    // Compares the position in x and y and the zoom, so a recentring that restores only one of the
    // two does not pass. The depth of the camera is left out.
    bool AtTheStart(engine::Vector2 home) const {
        const engine::Vector3 at = SceneCamera().GetTransform().Position();
        return std::abs(at.x - home.x) < 1e-3f && std::abs(at.y - home.y) < 1e-3f &&
               std::abs(SceneCamera().orthographicSize - static_cast<float>(camera_->DefaultCameraDistance())) < 1e-3f;
    }

    // Declared before the game so that it is destroyed after it; the folders outlast the game that
    // runs on them.
    PlayerFolders folders_;
    std::unique_ptr<JourneyGame> game_;
    engine::Vector2 window_{};
    // Not owned; this is the singleton, fetched once the battle is running.
    CameraManager* camera_ = nullptr;
};

TEST_P(CameraJourneyTest, EmptyMapDraggedUpAndDownStaysUnderThePointerAndSendsStillReachTheirNodes) {
    const MapNode* watched = MiddleNode(window_);
    ASSERT_NE(watched, nullptr);
    const engine::Vector2 from = EmptyMapPixel(window_);
    // The three drags add up to 0.1 of the width and 0.02 of the height (-0.12 + 0.2 - 0.06), so
    // the map is away from its start when the order below is given.
    ASSERT_NO_FATAL_FAILURE(DragFollowing(from, from + engine::Vector2{0.0f, -0.12f * window_.y}, *watched));
    ASSERT_NO_FATAL_FAILURE(DragFollowing(from, from + engine::Vector2{0.0f, 0.2f * window_.y}, *watched));
    ASSERT_NO_FATAL_FAILURE(
        DragFollowing(from, from + engine::Vector2{0.1f * window_.x, -0.06f * window_.y}, *watched));

    // On the moved map, a drag between two nodes where the player sees them sends.
    const MapNode* sender = PlayersNode();
    ASSERT_NE(sender, nullptr);
    ASSERT_FALSE(sender->ConnectionsReference().empty());
    const MapNode* target = pointerorders::OtherEnd(*sender->ConnectionsReference().front(), *sender);
    ASSERT_NE(target, nullptr);
    game_->Frames(120);
    // Read after the wait and right before the drag, so that a change of charge during those
    // frames does not count as the effect of the order.
    const int before = sender->Values().ChargeValue();
    ASSERT_GT(before, 2);
    ASSERT_TRUE(pointerorders::DragBetween(*game_->engine, *sender, *target, Fingers()));
    EXPECT_LT(sender->Values().ChargeValue(), before) << "the charge left along the connection";
}

TEST_P(CameraJourneyTest, ZoomKeepsThePointUnderThePointerOrThePinchCentre) {
    const MapNode* watched = MiddleNode(window_);
    ASSERT_NE(watched, nullptr);
    // The aim lies beside the node on purpose. A node exactly under the pointer would stay in
    // place at every zoom and could not show whether the map scales by the right amount.
    const engine::Vector2 aim = SeenAt(*watched) + engine::Vector2{0.08f * window_.y, 0.05f * window_.y};
    const float before = SceneCamera().orthographicSize;
    const engine::Vector2 offset = SeenAt(*watched) - aim;
    if (Fingers()) {
        // Two fingers about the aim, moving apart from 200 to 280 pixels.
        for (int step = 0; step <= 10; ++step) {
            // Half the distance between the fingers, growing from 100 to 140. Both stay equally
            // far from the aim, so the centre of the pinch does not move and no pan mixes into the
            // zoom.
            const engine::Vector2 half{100.0f + 4.0f * static_cast<float>(step), 0.0f};
            const Kind kind = step == 0 ? Kind::Down : Kind::Move;
            game_->input->QueueFinger(kind, kCameraJourneyFinger, aim - half);
            // The first finger gets a frame of its own before the second comes down; afterwards
            // both move within the same frame.
            if (step == 0) game_->Frames(1);
            game_->input->QueueFinger(kind, kCameraJourneySecondFinger, aim + half);
            game_->Frames(1);
        }
        game_->input->QueueFinger(Kind::Up, kCameraJourneySecondFinger, aim + engine::Vector2{140.0f, 0.0f});
        game_->input->QueueFinger(Kind::Up, kCameraJourneyFinger, aim - engine::Vector2{140.0f, 0.0f});
        game_->Frames(30);
        // The visible size shrinks as the fingers part: a size of 7 would become 7 * 200 / 280 =
        // 5.
        EXPECT_NEAR(SceneCamera().orthographicSize, before * 200.0f / 280.0f, 0.05f) << "as far as the fingers";
    } else {
        game_->input->QueueMouseMove(aim);
        for (int notch = 0; notch < 2; ++notch) {
            game_->input->QueueWheel(1.0f);
            for (int frame = 0; frame < 6; ++frame) {
                game_->Frames(1);
                // Worked out from the camera's current size in each frame, so the point under the
                // pointer is checked during the zoom and not only at its end.
                const float scale = before / SceneCamera().orthographicSize;
                EXPECT_NEAR(SeenAt(*watched).x, aim.x + offset.x * scale, 1.5f) << "notch " << notch;
                EXPECT_NEAR(SeenAt(*watched).y, aim.y + offset.y * scale, 1.5f) << "notch " << notch;
            }
        }
        game_->Frames(30);
        const float step = CameraSettings::Load().cameraWheelZoomStep;
        EXPECT_NEAR(SceneCamera().orthographicSize, before / (step * step), 0.01f) << "two notches, two steps";
    }
    const float scale = before / SceneCamera().orthographicSize;
    // An offset from the fixed point grows with the zoom. In a window 1000 high the node starts 80
    // pixels left of the aim, and at a scale of 1.4 it must be 112 pixels left of it.
    EXPECT_NEAR(SeenAt(*watched).x, aim.x + offset.x * scale, 1.5f) << "the map grew about the pointer";
    EXPECT_NEAR(SeenAt(*watched).y, aim.y + offset.y * scale, 1.5f);
}

TEST_P(CameraJourneyTest, CAndHomeAndTheHudButtonBringTheWholeMapBack) {
    const engine::Vector2 home = camera_->HomePosition();
    ASSERT_TRUE(AtTheStart(home)) << "the battle starts where recentring goes";
    for (const engine::KeyCode key : {engine::KeyCode::C, engine::KeyCode::Home}) {
        ASSERT_NO_FATAL_FAILURE(LookElsewhere());
        // Proves the camera really moved away; otherwise the check after the key would pass even
        // if the key did nothing.
        ASSERT_FALSE(AtTheStart(home));
        game_->Key(key);
        game_->Frames(30);
        EXPECT_TRUE(AtTheStart(home)) << "key " << static_cast<int>(key);
    }
    ASSERT_NO_FATAL_FAILURE(LookElsewhere());
    const auto* recentre = game_->engine->FindObjectOfType<RecentreButtonController>();
    ASSERT_NE(recentre, nullptr);
    ASSERT_NE(recentre->button, nullptr);
    ASSERT_NO_FATAL_FAILURE(game_->Tap(*recentre->button));
    game_->Frames(30);
    EXPECT_TRUE(AtTheStart(home)) << "the button";
}

TEST_P(CameraJourneyTest, APressRightAfterResumingDoesNotPan) {
    // With 0 the closing key and the press are handled in the same frame; with 1 the menu has had
    // one frame to begin closing.
    for (const int framesAfterResume : {0, 1}) {
        SCOPED_TRACE(framesAfterResume);
        game_->Key(engine::KeyCode::Escape);
        game_->Frames(30);
        ASSERT_NE(JourneyGame::Current<GameMenuPopUpController>(), nullptr) << "Escape pauses";
        const engine::Vector3 before = SceneCamera().GetTransform().Position();

        const engine::Vector2 from = EmptyMapPixel(window_);
        game_->input->QueueGameKey({engine::KeyCode::Escape});
        if (framesAfterResume > 0) game_->Frames(framesAfterResume);
        Down(from);
        game_->Frames(1);
        // Looks for the object in the scene and not for the current pop-up, since a menu on its
        // way out still exists.
        EXPECT_NE(game_->engine->FindObjectOfType<GameMenuPopUpController>(), nullptr)
            << "the press came while the menu was closing";
        // Forty small moves of 0.004 of the height, 0.16 in all, keep the press held past the end
        // of the menu. A press that began under the menu must not turn into a pan once the menu is
        // gone.
        for (int step = 1; step <= 40; ++step) {
            MoveTo(from + engine::Vector2{0.0f, -0.004f * window_.y * static_cast<float>(step)});
            game_->Frames(1);
        }
        EXPECT_EQ(game_->engine->FindObjectOfType<GameMenuPopUpController>(), nullptr)
            << "the menu was gone before the press ended";
        Up(from + engine::Vector2{0.0f, -0.16f * window_.y});
        game_->Frames(3);
        const engine::Vector3 after = SceneCamera().GetTransform().Position();
        EXPECT_FLOAT_EQ(after.x, before.x);
        EXPECT_FLOAT_EQ(after.y, before.y) << "the map stayed";
    }
    // A press once the menu has gone pans as ever.
    const MapNode* watched = MiddleNode(window_);
    // Picked again on the map as it stands now. This drag shows that the ignored press left
    // nothing behind that blocks panning.
    const engine::Vector2 from = EmptyMapPixel(window_);
    ASSERT_NO_FATAL_FAILURE(DragFollowing(from, from + engine::Vector2{0.0f, -0.1f * window_.y}, *watched));
}

INSTANTIATE_TEST_SUITE_P(Pointers, CameraJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
