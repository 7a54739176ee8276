#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/drawing/DrawList.h"
#include "engine/headless/HeadlessRenderer.h"
#include "flow/CameraSettings.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleLookSettings.h"

namespace {

using engine::DrawOp;

struct BattleDetailCase {
    const char* name;
    engine::Vector2 window;
    // The camera's size; 0: the farthest the player can zoom out.
    float cameraSize;
    bool plain;
};

class BattleDetailLevelTest : public testing::TestWithParam<BattleDetailCase> {};

// Two nodes of the player with a packet between them, drawn headless with the shipped look.
// As far out as the player can zoom, at 1280 x 720 and at 800 x 450, every node keeps its body,
// its charge and its packets' numbers; zoomed out until a node is 12 window pixels across, the
// nodes and the packets are plain discs without a label.
TEST_P(BattleDetailLevelTest, OnlyNodesSmallerThanTheLimitAreDrawnPlain) {
    const BattleDetailCase& c = GetParam();
    const BattleLookSettings& look = BattleLookSettings::Instance();
    BattleFixture battle(1, BattleFixture::Drawings::BATTLE);
    const int first = battle.AddNode(1, -3.0f, 0.0f, 40);
    const int second = battle.AddNode(1, 3.0f, 0.0f, 40);
    battle.Connect(first, second);
    battle.StartBattle();
    battle.map->SendChargeBetweenNodes(battle.Node(first), battle.Node(second), 0.5f);
    auto owned = std::make_unique<engine::HeadlessRenderer>();
    engine::HeadlessRenderer* renderer = owned.get();
    renderer->SetRecording(true);
    renderer->SetScreenSize(c.window);
    battle.engine.SetRenderer(std::move(owned));
    battle.engine.SetScreenSize(c.window);
    engine::Object* eye = battle.engine.CreateObject("Camera");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize =
        c.cameraSize > 0.0f ? c.cameraSize : static_cast<float>(CameraSettings::Load().maxCameraDistance);
    camera->minimumLabelReferencePixels = look.minimumLabelSize;
    camera->narrowestAspect = look.narrowestAspect;
    battle.Frames(5);
    ASSERT_EQ(battle.ChargesInFlight(), 1);
    const float nodePixels = 2.0f * look.nodeRadius * camera->PixelsPerUnit(c.window);
    EXPECT_EQ(nodePixels < look.plainNodeBelowPixels, c.plain) << nodePixels << " pixels across";
    int labels = 0;
    int discs = 0;
    int bodies = 0;
    for (const engine::DrawCommand& command : renderer->LastDrawList().Commands()) {
        labels += command.op == DrawOp::Label;
        discs += command.op == DrawOp::Disc;
        bodies += command.op == DrawOp::WorldImage && renderer->LastDrawList().Text(command) == "Node/Body";
    }
    if (c.plain) {
        EXPECT_EQ(labels, 0);
        EXPECT_EQ(bodies, 0);
        EXPECT_EQ(discs, 3) << "two nodes and a packet";
    } else {
        // Two charges, two shield counts (hidden by opacity), the packet's value.
        EXPECT_EQ(labels, 5);
        EXPECT_EQ(bodies, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleDetailLevelTest,
                         testing::Values(BattleDetailCase{"FarthestZoom1280x720", {1280.0f, 720.0f}, 0.0f, false},
                                         BattleDetailCase{"FarthestZoom800x450", {800.0f, 450.0f}, 0.0f, false},
                                         // 450 / (2 * 41.25) * 2.2 = 12 pixels across.
                                         BattleDetailCase{"TwelvePixels800x450", {800.0f, 450.0f}, 41.25f, true},
                                         BattleDetailCase{"FourteenPixels800x450", {800.0f, 450.0f}, 35.36f, false}),
                         [](const testing::TestParamInfo<BattleDetailCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
