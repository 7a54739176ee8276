/*
 * Checks that the AI reaches the rest of the game only through the installed links: registration
 * of parents, the scenario-loaded notice and the clock. The same battle is run with the links
 * removed and with them installed, and only the second may show an effect. Since the links outlive
 * a test, removing them always has to be followed by installing them again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "common/Constants.h"
#include "gameroot/GameLinks.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/NodeParent.h"
#include "tests/ai/AITestSupport.h"

namespace {

using aitest::AIBattle;

// The links are process-wide: each case starts from none installed or all installed, and the
// game's links are back afterwards.
class GameLinksTest : public testing::Test {
protected:
    // Runs even after a failed assertion, so a broken case does not leave later tests without
    // links.
    void TearDown() override { GameLinks::Install(); }

    static void RemoveLinks() {
        // An empty function removes a link; parents created afterwards are not reported to the AI.
        NodeParent::SetAIActorRegistration({});
        AIManager::SetGameQueries({});
    }

    // Keeps the collection's order, so the expected lists check the order of registration too.
    static std::vector<int> RegisteredIds(const AIBattle& ai) {
        std::vector<int> ids;
        for (const auto& actor : ai.ai->ParentsActorsCollection()) ids.push_back(actor->ID());
        return ids;
    }
};

struct RegistrationCase {
    std::string name;
    bool linked;
    bool playerControlledByAI;
    std::vector<int> registered;
};

class GameLinksRegistrationTest : public GameLinksTest, public testing::WithParamInterface<RegistrationCase> {};

TEST_P(GameLinksRegistrationTest, ParentsReachTheLiveAIOnlyThroughTheLinks) {
    AIBattle ai(2);
    // Links are removed before nodes are added and the battle starts, so no parent can slip in
    // through them.
    if (!GetParam().linked) RemoveLinks();
    ai.ai->SetPlayerControlledByAI(GetParam().playerControlledByAI);
    for (int id = 1; id <= 3; ++id) ai.battle.AddNode(id, 10.0f * id, 0, 5);
    // The neutral parent is in no expected list: it stays out even when the AI also plays for
    // parent 1.
    ai.battle.AddNode(Constants::NODE_NEUTRAL_PARENT_ID, 50.0f, 0, 5);
    ai.Start();
    EXPECT_EQ(RegisteredIds(ai), GetParam().registered);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLinksRegistrationTest,
                         testing::Values(RegistrationCase{"Unlinked", false, false, {}},
                                         RegistrationCase{"UnlinkedWithThePlayerToo", false, true, {}},
                                         RegistrationCase{"Linked", true, false, {2, 3}},
                                         RegistrationCase{"LinkedWithThePlayerToo", true, true, {1, 2, 3}}),
                         [](const testing::TestParamInfo<RegistrationCase>& info) { return info.param.name; });

TEST_F(GameLinksTest, TheScenarioLoadedNoticeStartsTheAIOnlyWhenLinked) {
    for (const bool linked : {false, true}) {
        AIBattle ai(1);
        if (!linked) RemoveLinks();
        auto* scenarios = ai.battle.engine.CreateObject("Scenarios")->AddComponent<ScenariosManager>();
        ai.ai->AttachEvents();
        scenarios->OnGameScenarioLoaded.Raise();
        EXPECT_EQ(ai.ai->CustomUpdateHandler().IsValid(), linked) << (linked ? "linked" : "unlinked");
        ai.ai->DetachEvents();
        // Restores what the unlinked turn removed, so the second turn really starts linked.
        GameLinks::Install();
    }
}

TEST_F(GameLinksTest, TheAIVisitsActorsOnlyWhileTheLinkedClockCounts) {
    AIBattle ai(1);
    ai.battle.AddNode(2, 0, 0, 5);
    // Long delays: the counter only grows, never resets after a move.
    AISystem::AIParentSettings& settings = ai.ai->Settings().GetParentAISettingsByParentId(2);
    // With 1000 seconds to wait, four ticks cannot reach a move, so a standing counter can only
    // mean that the actor was not visited.
    settings.SetMinDelayS(1000.0f);
    settings.SetMaxDelayS(1000.0f);
    ai.Start();
    ASSERT_EQ(ai.ai->ParentsActorsCollection().size(), 1u);
    const auto counter = [&ai] { return ai.Actor(0).BehaviorModul().CurrentTimeCounterS(); };

    // The clock is counting while the links are gone, so the AI's standstill comes from the
    // missing query and not from a stopped clock.
    ai.clock->SetIsTimeCounting(true);
    RemoveLinks();
    const float before = counter();
    ai.RunSlowTicks(4);
    EXPECT_EQ(counter(), before) << "without the clock query the AI waits";

    GameLinks::Install();
    ai.RunSlowTicks(4);
    EXPECT_GT(counter(), before);
}

}  // namespace
