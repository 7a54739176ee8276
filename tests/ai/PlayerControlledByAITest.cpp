/*
 * Runs small battles in which the player's side has a strong node next to a weak neutral one, and
 * checks that the AI moves that side only when asked to. The AI switch and the nodes are set up
 * while the map object is constructed, and the battle starts later through Start, which leaves a
 * gap in which a test can still edit the settings. After the start, the tests either run frames
 * and watch who holds the neutral node, or look up the player's actor and read the settings it
 * uses.
 */
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "ai/AIParentSettings.h"
#include "common/Constants.h"
#include "tests/ai/AITestSupport.h"

namespace {

using aitest::AIBattle;

constexpr int kPlayer = Constants::NODE_PLAYER_PARENT_ID;

// The player's strong node beside a weak neutral node; the computer side sits apart, so only
// the player's side can take the neutral node.
struct PlayerBesideNeutral {
    explicit PlayerBesideNeutral(bool playedByAI) {
        ai.ai->SetPlayerControlledByAI(playedByAI);
        player = ai.battle.AddNode(kPlayer, 0, 0, 30);
        neutral = ai.battle.AddNode(0, 10, 0, 2);
        ai.battle.Connect(player, neutral);
        ai.battle.AddNode(2, 500, 0, 5);
    }

    // Gives null when the AI holds no actor for the player, which the tests treat as the sign that
    // the side is left alone. The pointer is borrowed from the AI's collection.
    const AISystem::AIParentActorData* PlayerActor() const {
        for (const auto& actor : ai.ai->ParentsActorsCollection()) {
            if (actor->ID() == kPlayer) return actor.get();
        }
        return nullptr;
    }

    // Constructed before the constructor body runs, which already needs it for the switch and the
    // nodes.
    AIBattle ai{1};
    int player = -1;
    int neutral = -1;
};

struct PlayedCase {
    const char* name;
    bool playedByAI;
    bool neutralTaken;
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.name; }

class PlayerControlledByAITest : public testing::TestWithParam<PlayedCase> {};

TEST_P(PlayerControlledByAITest, ThePlayersNodesSendChargeOnlyWhenTheAIPlaysThem) {
    PlayerBesideNeutral map(GetParam().playedByAI);
    map.ai.Start();
    EXPECT_EQ(map.PlayerActor() != nullptr, GetParam().playedByAI);

    BattleFixture& battle = map.ai.battle;
    // The limit of 60 * 10 = 600 frames is ten seconds at 60 frames a second; the idle case has to
    // run through it before it can say that nothing was taken.
    const bool taken = battle.FramesUntil([&] { return battle.Node(map.neutral).ParentId() == kPlayer; }, 60 * 10);
    EXPECT_EQ(taken, GetParam().neutralTaken);
    if (!GetParam().neutralTaken) {
        EXPECT_EQ(battle.ChargesInFlight(), 0) << "an idle player's side sends nothing";
        // At least 30, not exactly 30, since a node can grow while it waits.
        EXPECT_GE(battle.Node(map.player).Values().ChargeValue(), 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerControlledByAITest,
                         testing::Values(PlayedCase{"PlayedByAI", true, true}, PlayedCase{"LeftAlone", false, false}),
                         [](const testing::TestParamInfo<PlayedCase>& info) { return std::string(info.param.name); });

TEST(PlayerControlledByAISettingsTest, OffUnlessAskedFor) {
    AIBattle ai(1);
    EXPECT_FALSE(ai.ai->IsPlayerControlledByAI());
}

TEST(PlayerControlledByAISettingsTest, WithoutAnEntryThePlayerPlaysTheDefaultsAndTheScenarioGainsNoEntry) {
    PlayerBesideNeutral map(true);
    map.ai.Start();
    const AISystem::AIParentActorData* actor = map.PlayerActor();
    ASSERT_NE(actor, nullptr);
    const AISystem::AIParentSettings* used = actor->BehaviorModul().Settings();
    ASSERT_NE(used, nullptr);
    // Comparing with freshly made settings keeps the test valid when the default numbers change.
    const AISystem::AIParentSettings defaults(kPlayer);
    EXPECT_EQ(used->ParentId(), kPlayer);
    EXPECT_EQ(used->RefreshDelayMinS(), defaults.RefreshDelayMinS());
    EXPECT_EQ(used->RefreshDelayMaxS(), defaults.RefreshDelayMaxS());
    EXPECT_EQ(used->CheckCanRetakeTargetAIConditionValue(), defaults.CheckCanRetakeTargetAIConditionValue());
    // The lookup for parent 2 below does find an entry, so null here is not just a lookup that
    // fails for everyone.
    EXPECT_EQ(map.ai.ai->Settings().FindSharedParentAISettingsByParentId(kPlayer), nullptr)
        << "a scenario saved now would carry settings for the player";
    EXPECT_NE(map.ai.ai->Settings().FindSharedParentAISettingsByParentId(2), nullptr);
}

TEST(PlayerControlledByAISettingsTest, TheScenariosEntryForThePlayerIsUsedWhenThereIsOne) {
    PlayerBesideNeutral map(true);
    AISystem::AIParentSettings& entry = map.ai.ai->Settings().GetParentAISettingsByParentId(kPlayer);
    // With both limits at 4 the delay has no range left, so the exact value can be expected below.
    entry.SetMinDelayS(4.0f);
    entry.SetMaxDelayS(4.0f);
    map.ai.Start();
    const AISystem::AIParentActorData* actor = map.PlayerActor();
    ASSERT_NE(actor, nullptr);
    // Compares addresses: the actor has to use the scenario's own entry, not a copy with equal
    // values.
    EXPECT_EQ(actor->BehaviorModul().Settings(), &entry);
    EXPECT_EQ(actor->BehaviorModul().TimeDelayS(), 4.0f);
}

}  // namespace
