/*
 * Checks that several nodes selected together all send to one target, first by a drag and then,
 * with the mouse, by a digit key. The first two scenarios are played so that the third battle can
 * be started, and ordinary orders are given there until the player holds a fitting group of nodes.
 * That group is looked up from the live map, so the test does not depend on particular node ids.
 * The result is read from the packets on the connections and from the charge left in the senders.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "flow/SelectingManager.h"
#include "screens/journey/JourneyGame.h"
#include "screens/journey/JourneySteps.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "support/PointerOrders.h"

namespace {

using namespace journey;

bool OwnNode(const MapNode* node) { return node != nullptr && node->ParentId() == Constants::NODE_PLAYER_PARENT_ID; }

// The node with the most own neighbours (two at least), and those neighbours; none before the
// player holds such a place.
const MapNode* GatheringPoint(std::vector<const MapNode*>& senders) {
    const MapNode* best = nullptr;
    // Cleared first, so a null result comes with an empty list and nothing from an earlier call
    // remains.
    senders.clear();
    for (const auto& node : MapManager::Instance()->MapNodesCollection()) {
        std::vector<const MapNode*> around;
        for (const MapConnection* connection : node->ConnectionsReference()) {
            const MapNode* other = pointerorders::OtherEnd(*connection, *node);
            if (OwnNode(other)) around.push_back(other);
        }
        // The second condition keeps the largest group, and the first found among equals: a node
        // with three own neighbours replaces one with two, but not another with three. The
        // gathering node itself may belong to anybody.
        if (around.size() >= 2 && around.size() > senders.size()) {
            best = node.get();
            senders = around;
        }
    }
    return best;
}

// Packets that left the sender along its connection to the target.
int PacketsFromTo(const MapNode& sender, const MapNode& target) {
    const MapConnection* line = MapManager::Instance()->TryGetNodesConnection(sender, target);
    int count = 0;
    if (line == nullptr) return 0;
    // The connection may also carry packets going the other way, so only those with the sender's
    // id are counted; each match adds one.
    for (const ConnectionCharge& packet : line->ChargesCollection()) count += packet.SenderNodeId() == sender.NodeId();
    return count;
}

engine::Vector2 WindowOf(const MapNode& node) { return engine::Camera::Main()->WorldToScreenPoint(node.MapPostion()); }

// The third battle: orders until some node has two of the player's nodes beside it; those nodes
// selected together (Shift + clicks with the mouse, a tap and long presses with a finger); one
// drag from the first sends from all of them, and a digit over the same node sends again.
void SendFromAGroup(JourneyGame& game, MainMenuLvlSelectView* levels) {
    ASSERT_NO_FATAL_FAILURE(StartFromLevelSelect(game, *levels, 2));
    const std::string folder = Campaign()[2].ScenarioDirectoryName();
    game.Frames(60);
    std::vector<const MapNode*> senders;
    const MapNode* target = nullptr;
    // The condition also stores its result: the loop ends as soon as a gathering point exists,
    // with its neighbours in senders. Otherwise it gives at most 40 orders, with 50 frames after
    // each for the battle to move on.
    for (int order = 0; order < 40 && (target = GatheringPoint(senders)) == nullptr; ++order) {
        const MapNode* sender = nullptr;
        const MapNode* to = nullptr;
        if (pointerorders::PickOrder(*MapManager::Instance(), sender, to)) {
            ASSERT_TRUE(pointerorders::DragBetween(*game.engine, *sender, *to, game.fingers));
        }
        game.Frames(50);
    }
    ASSERT_TRUE(JourneyGame::InBattle(folder));
    ASSERT_NE(target, nullptr) << "the orders gave no node two own neighbours";
    // Pressed before the nodes are selected, and the drag further down is then expected to take
    // all the charge of each sender.
    game.Key(engine::KeyCode::Digit5);

    engine::HeadlessInputBackend& input = *game.input;
    constexpr std::int64_t kGroupFinger = 5;
    for (std::size_t i = 0; i < senders.size(); ++i) {
        const engine::Vector2 at = WindowOf(*senders[i]);
        if (game.fingers) {
            input.QueueFinger(engine::PointerInput::Kind::Down, kGroupFinger, at);
            // The first node is tapped for 2 frames and starts the selection; the others are held
            // for 45, long enough to count as long presses, which add to it.
            game.Frames(i == 0 ? 2 : 45);
            input.QueueFinger(engine::PointerInput::Kind::Up, kGroupFinger, at);
        } else {
            // Shift is off for the first click and on from the second, so the later nodes join the
            // selection.
            game.engine->GetInput().SetModifiers({false, false, i > 0});
            input.QueueMouseMove(at);
            input.QueueMouseButton(engine::PointerButton::Left, true, at);
            input.QueueMouseButton(engine::PointerButton::Left, false, at);
        }
        game.Frames(2);
    }
    // Without this Shift would still be held during the drag and the digit below.
    game.engine->GetInput().SetModifiers({});
    const SelectingManager& selecting = *SelectingManager::Instance();
    ASSERT_EQ(selecting.SelectedNodes().size(), senders.size()) << "every neighbour joined the selection";

    ASSERT_TRUE(pointerorders::DragBetween(*game.engine, *senders.front(), *target, game.fingers));
    for (const MapNode* sender : senders) {
        SCOPED_TRACE(sender->NodeId());
        EXPECT_EQ(PacketsFromTo(*sender, *target), 1) << "every selected neighbour sent";
        EXPECT_LE(sender->Values().ChargeValue(), 1) << "all its charge";
    }
    EXPECT_EQ(selecting.SelectedNodes().size(), senders.size()) << "the group stays";

    // The digit acts on the node under a resting pointer, which a lifted finger does not provide.
    if (game.fingers) return;
    // The drag emptied the senders, so they get time to gather charge for a second order.
    game.Frames(300);
    input.QueueMouseMove(WindowOf(*target));
    game.Frames(1);
    std::vector<int> before;
    for (const MapNode* sender : senders) before.push_back(sender->Values().ChargeValue());
    game.Key(engine::KeyCode::Digit4);
    for (std::size_t i = 0; i < senders.size(); ++i) {
        SCOPED_TRACE(senders[i]->NodeId());
        // Nodes lost during the wait can no longer send, and those with less than 4 hold too
        // little for a clear three-quarter share.
        if (!OwnNode(senders[i]) || before[i] < 4) continue;
        // Whole-number arithmetic, multiplied before dividing. From 10 the share is 30 / 4 = 7, so
        // at most 10 - 7 + 1 = 4 may remain; the 1 is slack.
        EXPECT_LE(senders[i]->Values().ChargeValue(), before[i] - before[i] * 3 / 4 + 1)
            << "a digit over the node sends three quarters again";
    }
}

class GroupOrdersJourneyTest : public ::testing::TestWithParam<journey::Pointer> {};

TEST_P(GroupOrdersJourneyTest, NodesSelectedTogetherSendTogetherByADragAndByADigit) {
    PlayerFolders folders;
    JourneyGame game(GetParam());
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstTwoScenarios(game));
    auto* levels = game.engine->FindObjectOfType<MainMenuLvlSelectView>();
    ASSERT_NO_FATAL_FAILURE(SendFromAGroup(game, levels));
}

INSTANTIATE_TEST_SUITE_P(Pointers, GroupOrdersJourneyTest, journey::Pointers(), journey::PointerName);

}  // namespace
