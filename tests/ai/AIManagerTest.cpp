/*
 * Drives the computer players through AIBattle and checks how the manager walks its actors,
 * registers and drops them, and saves their settings. The walk tests place nodes and set delays
 * first, then call Start, then advance by slow ticks and look at each actor's time counter or at
 * captured log lines. The settings tests need no ticks: they compare JSON forms, and feed damaged
 * JSON to the memento to see it refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "ai/AIManagerMemento.h"
#include "common/MementoReader.h"
#include "engine/core/Debug.h"
#include "tests/ai/AITestSupport.h"

namespace {

using namespace AISystem;
using aitest::AIBattle;

// One isolated node per computer parent; every parent plays with the given delays.
void BuildIdleSides(AIBattle& ai, int sides, float delayS) {
    // Ids start at 2 because 0 is the neutral owner and 1 the player. Three sides give parents 2,
    // 3 and 4, with nodes at x 200, 300 and 400 and no connections, so nobody has a neighbour to
    // attack.
    for (int id = 2; id < 2 + sides; ++id) {
        ai.battle.AddNode(id, 100.0f * id, 0, 5);
        AIParentSettings& settings = ai.ai->Settings().GetParentAISettingsByParentId(id);
        settings.SetMinDelayS(delayS);
        settings.SetMaxDelayS(delayS);
    }
    // Start comes last so that the actors register with their nodes and delays already in place.
    ai.Start();
}

// For each of `ticks` slow ticks, the index of the actor whose counter moved (-1 for none).
std::vector<int> VisitsPerTick(AIBattle& ai, int ticks) {
    // Works only with delays too long to run out: a decision sets the counter back to 0, and with
    // a zero delay that looks the same as no visit. The set of actors must also stay unchanged
    // during a tick, since counters are compared by index.
    std::vector<int> visits;
    for (int tick = 0; tick < ticks; ++tick) {
        std::vector<float> before;
        for (const auto& actor : ai.ai->ParentsActorsCollection()) {
            before.push_back(actor->BehaviorModul().CurrentTimeCounterS());
        }
        ai.RunSlowTicks(1);
        int visited = -1;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const float now = ai.Actor(i).BehaviorModul().CurrentTimeCounterS();
            if (now == before[i]) continue;
            EXPECT_EQ(visited, -1) << "two actors visited in one tick";
            visited = static_cast<int>(i);
            const engine::Scheduler& scheduler = ai.battle.engine.GetScheduler();
            // A visit must credit the slow tick's delta plus one update period, not merely some
            // positive amount.
            EXPECT_FLOAT_EQ(now - before[i], scheduler.SlowDeltaTime() + scheduler.SlowUpdatePeriod());
        }
        visits.push_back(visited);
    }
    return visits;
}

// The length of visits also sets how many ticks the case runs.
struct CadenceCase {
    int sides;
    std::vector<int> visits;
};

class VisitCadenceTest : public testing::TestWithParam<CadenceCase> {};

TEST_P(VisitCadenceTest, OneActorPerTickAndOneQuietTickPerPass) {
    // The delay of 1000 seconds keeps every actor from deciding, so the counters only grow and
    // each visit shows.
    AIBattle ai(GetParam().sides);
    BuildIdleSides(ai, GetParam().sides, 1000.0f);
    EXPECT_EQ(VisitsPerTick(ai, static_cast<int>(GetParam().visits.size())), GetParam().visits);
}

// A pass takes one tick per actor plus a quiet one: two ticks for one actor, four for three. Each
// case covers more than one pass, so the return to index 0 is checked too.
INSTANTIATE_TEST_SUITE_P(Cases, VisitCadenceTest,
                         testing::Values(CadenceCase{1, {0, -1, 0, -1, 0, -1}},
                                         CadenceCase{3, {0, 1, 2, -1, 0, 1, 2, -1}}),
                         [](const testing::TestParamInfo<CadenceCase>& info) {
                             // Test names may hold only letters, digits and underscores, giving
                             // 1Actors and 3Actors.
                             return std::to_string(info.param.sides) + "Actors";
                         });

TEST(AIManagerRoutineTest, AStoppedClockAdvancesNoCounter) {
    AIBattle ai(2);
    BuildIdleSides(ai, 2, 0.0f);
    engine::LogCapture log;
    ai.clock->SetIsTimeCounting(false);
    EXPECT_EQ(VisitsPerTick(ai, 6), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
    // The log is needed beside the counters, because with a zero delay a decision would leave a
    // counter at 0 as well.
    EXPECT_EQ(log.Count("[AI] Sprawdzanie rodzica id:"), 0);
    ai.clock->SetIsTimeCounting(true);
    ai.RunSlowTicks(3);
    // Two actors and a quiet tick make a pass of three ticks, so three ticks hold two decisions.
    EXPECT_EQ(log.Count("[AI] Sprawdzanie rodzica id:"), 2);
}

TEST(AIManagerRoutineTest, ADelayOfZeroDecidesAtEveryVisit) {
    AIBattle ai(1);
    BuildIdleSides(ai, 1, 0.0f);
    EXPECT_EQ(ai.Actor(0).BehaviorModul().TimeDelayS(), 0.0f);
    engine::LogCapture log;
    ai.RunSlowTicks(6);
    // One actor is visited every second tick, so six ticks bring three visits, each of them a
    // decision.
    EXPECT_EQ(log.Count("[AI] Sprawdzanie rodzica id: 2"), 3);
    EXPECT_EQ(ai.Actor(0).BehaviorModul().CurrentTimeCounterS(), 0.0f) << "each decision resets the counter";
}

TEST(AIManagerRoutineTest, AStartedTwiceRoutineStillVisitsAtTheSamePace) {
    AIBattle ai(1);
    BuildIdleSides(ai, 1, 1000.0f);
    // Start has already called this handler once. A second routine running beside the first would
    // fill the quiet ticks or visit twice in one tick.
    ai.ai->OnGameScenarioLoadedHandler();
    EXPECT_EQ(VisitsPerTick(ai, 4), (std::vector<int>{0, -1, 0, -1}));
}

TEST(AIManagerRoutineTest, RemovingAndAddingActorsMidPassKeepsTheWalk) {
    AIBattle ai(3);
    BuildIdleSides(ai, 3, 1000.0f);
    ai.RunSlowTicks(1);  // parent 2 visited
    const float visitedOnce = ai.Actor(0).BehaviorModul().CurrentTimeCounterS();
    // Removing parent 2 moves parent 3 to index 0 and parent 4 to index 1. A walk that simply went
    // on to index 1 would pass over parent 3.
    ai.battle.Parent(2).UnregisterAIActor();
    ASSERT_EQ(ai.ai->ParentsActorsCollection().size(), 2u);

    ai.RunSlowTicks(1);
    EXPECT_GT(ai.Actor(0).BehaviorModul().CurrentTimeCounterS(), 0.0f) << "parent 3 is next, not skipped";
    EXPECT_EQ(ai.Actor(0).ID(), 3);
    EXPECT_EQ(ai.Actor(1).BehaviorModul().CurrentTimeCounterS(), 0.0f);

    // The returning parent goes to the end, at index 2, behind parents 3 and 4, so the running
    // pass still reaches it.
    ai.ai->RegisterParentActor(ai.battle.Parent(2));
    ai.RunSlowTicks(2);  // parent 4, then the newcomer in the same pass
    EXPECT_GT(ai.Actor(1).BehaviorModul().CurrentTimeCounterS(), 0.0f);
    EXPECT_GT(ai.Actor(2).BehaviorModul().CurrentTimeCounterS(), 0.0f);
    // One visit's worth of time at most; a behaviour kept from before the removal would already
    // hold two.
    EXPECT_LE(ai.Actor(2).BehaviorModul().CurrentTimeCounterS(), visitedOnce) << "a fresh behaviour";
    // This is the quiet tick that ends the pass, so the counter read next still holds parent 3's
    // value from the old pass. Only the following tick may raise it.
    ai.RunSlowTicks(1);
    const float firstOfNextPass = ai.Actor(0).BehaviorModul().CurrentTimeCounterS();
    ai.RunSlowTicks(1);
    EXPECT_GT(ai.Actor(0).BehaviorModul().CurrentTimeCounterS(), firstOfNextPass) << "a new pass begins";
}

// A decision whose send makes its own side leave (here: the sender's charge change unregisters
// the parent) finishes on a live behaviour, and the walk goes on with the next actor.
TEST(AIManagerRoutineTest, AnActorRemovedDuringItsOwnDecisionFinishesItSafely) {
    AIBattle ai(2);
    BattleFixture& b = ai.battle;
    const int sender = b.AddNode(2, 0, 0, 30);
    // A neutral node with charge 1 beside a sender with 30 gives parent 2 an attack worth sending
    // on its first visit.
    b.Connect(sender, b.AddNode(0, 10, 0, 1));
    b.AddNode(3, 100, 0, 5);
    for (int id : {2, 3}) {
        ai.ai->Settings().GetParentAISettingsByParentId(id).SetMinDelayS(0.0f);
        ai.ai->Settings().GetParentAISettingsByParentId(id).SetMaxDelayS(0.0f);
    }
    ai.Start();
    int leaves = 0;
    // Subscribed after Start, so changes during setup are not counted. Only the first change
    // unregisters the parent, yet every change is counted, which lets the test insist on exactly
    // one send.
    b.Node(sender).Values().OnValueChanged.Subscribe([&](int) {
        if (leaves++ == 0) b.Parent(2).UnregisterAIActor();
    });
    engine::LogCapture log;
    ai.RunSlowTicks(1);
    EXPECT_EQ(leaves, 1) << "the attack was sent";
    ASSERT_EQ(ai.ai->ParentsActorsCollection().size(), 1u);
    // Parent 3 has moved to index 0 by now, and must be visited on this very tick with no quiet
    // one in between.
    ai.RunSlowTicks(1);
    EXPECT_EQ(log.Count("[AI] Sprawdzanie rodzica id: 3"), 1) << "parent 3 is visited next";
}

TEST(AIManagerRegistrationTest, ComputerParentsRegisterAtStartAndLeaveOnUnload) {
    AIBattle ai(2);
    ai.battle.AddNode(2, 0, 0);
    ai.battle.AddNode(3, 100, 0);
    ai.battle.AddNode(1, 200, 0);
    // Only the battle is started, not the clock or the AI routine: registration has to come from
    // the parents alone. The player's node is there to show that parent 1 gets no actor.
    ai.battle.StartBattle();
    ASSERT_EQ(ai.ai->ParentsActorsCollection().size(), 2u);
    EXPECT_EQ(ai.Actor(0).ID(), 2);
    EXPECT_EQ(ai.Actor(1).ID(), 3);
    EXPECT_EQ(ai.Actor(0).BehaviorModul().Settings(), &ai.ai->Settings().GetParentAISettingsByParentId(2))
        << "the behaviour shares the manager's entry";
    // One entry per computer parent; the player adds none.
    ASSERT_EQ(ai.ai->Settings().ParentsActorsSettings().size(), 2u);

    ai.battle.Parent(1).UnregisterAIActor();
    EXPECT_EQ(ai.ai->ParentsActorsCollection().size(), 2u) << "unregistering a stranger does nothing";

    ai.battle.parents->UnloadContent();
    EXPECT_TRUE(ai.ai->ParentsActorsCollection().empty());
}

TEST(AIManagerRegistrationTest, UnloadStopsTheRoutineAndForgetsEverything) {
    AIBattle ai(1);
    BuildIdleSides(ai, 1, 0.0f);
    ASSERT_TRUE(ai.battle.engine.GetScheduler().IsRunning(ai.ai->CustomUpdateHandler()));
    // The handle is copied before unloading so that the later check asks about the routine that
    // was running, whatever the manager holds afterwards.
    const engine::RoutineHandle routine = ai.ai->CustomUpdateHandler();
    ai.ai->UnloadContent();
    EXPECT_FALSE(ai.battle.engine.GetScheduler().IsRunning(routine));
    EXPECT_TRUE(ai.ai->ParentsActorsCollection().empty());
    EXPECT_TRUE(ai.ai->Settings().ParentsActorsSettings().empty());
    engine::LogCapture log;
    ai.RunSlowTicks(4);
    EXPECT_EQ(log.Count("[AI]"), 0);
}

// Settings and memento ------------------------------------------------------------------------

TEST(AISettingsTest, AParentWithoutAnEntryGetsTheDefaults) {
    AISettings settings;
    const AIParentSettings& entry = settings.GetParentAISettingsByParentId(4);
    EXPECT_EQ(entry.ParentId(), 4);
    EXPECT_EQ(entry.RefreshDelayMinS(), 0.5f);
    EXPECT_EQ(entry.RefreshDelayMaxS(), 1.5f);
    EXPECT_EQ(entry.TargetChargeOverflowPercent(), 0.0f);
    EXPECT_EQ(
        (std::vector<int>{
            entry.CheckNeighbourNeutralAIConditionValue(), entry.CheckNeighbourOccupatedAIConditionValue(),
            entry.CheckNeighbourParentIsSmallerAIConditionValue(), entry.CheckCanReatakeWithAllyAIConditionValue(),
            entry.CheckCanRetakeTargetAIConditionValue(), entry.CheckNodeWithBiggestChargeAIConditionValue(),
            entry.CheckNodeIncreaseAttackPotentialAIConditionValue()}),
        (std::vector<int>{50, -25, 25, 75, 100, 25, 50}));
    EXPECT_FALSE(entry.CheckNestedNodes());
    EXPECT_TRUE(entry.CanBuyNodeModes());
    // Asking again must return the same stored entry, not a new one, because behaviours share it
    // with the manager.
    EXPECT_EQ(&settings.GetParentAISettingsByParentId(4), &entry);
    EXPECT_EQ(settings.ParentsActorsSettings().size(), 1u);
}

// Every value differs from the default and the condition values differ from one another, so a
// field that is dropped or swapped shows up in the JSON.
AIParentSettings Authored(int id) {
    AIParentSettings settings(id);
    settings.SetMinDelayS(0.25f);
    settings.SetMaxDelayS(2.75f);
    settings.SetTargetChargeOverflowPercent(0.2f);
    settings.SetCheckNextedNodes(true);
    settings.SetCanBuyNodeModes(false);
    settings.SetCheckNeighbourNeutralAIConditionValue(11);
    settings.SetCheckNeighbourOccupatedAIConditionValue(-12);
    settings.SetCheckNeighbourParentIsSmallerAIConditionValue(13);
    settings.checkCanReatakeWithAllyAIConditionValue = 14;
    settings.checkCanRetakeTargetAIConditionValue = 15;
    settings.SetCheckNodeWithBiggestChargeAIConditionValue(16);
    settings.SetCheckNodeIncreaseAttackPotentialAIConditionValue(17);
    return settings;
}

TEST(AISettingsTest, ACloneCarriesEveryField) {
    const AIParentSettings source = Authored(3);
    // Comparing JSON covers the fields ToJson writes; one that Clone forgot would appear with its
    // default.
    EXPECT_EQ(source.Clone().ToJson(), source.ToJson());
}

TEST(AIManagerMementoTest, SavedSettingsSurviveARoundTripAndStayACopy) {
    AIBattle ai(0);
    ai.ai->Settings().GetParentAISettingsByParentId(2) = Authored(2);
    // The lookup alone creates an entry, so one with plain defaults is saved beside the authored
    // one.
    ai.ai->Settings().GetParentAISettingsByParentId(3);
    const AIManagerMemento memento = ai.ai->CreateMemento();
    // Changed after the memento was taken: if the memento shared the live entry, 9 would be saved
    // in place of 0.25.
    ai.ai->Settings().GetParentAISettingsByParentId(2).SetMinDelayS(9.0f);

    const nlohmann::json written = memento.ToJson();
    AIManagerMemento read;
    SaveLoadSystem::MementoReader reader(written);
    ASSERT_TRUE(read.FromJson(reader)) << reader.Why();
    ai.ai->LoadManager(read);
    EXPECT_EQ(ai.ai->CreateMemento().ToJson(), written);
    EXPECT_EQ(ai.ai->Settings().GetParentAISettingsByParentId(2).ToJson(), Authored(2).ToJson());
    EXPECT_EQ(ai.ai->Settings().ParentsActorsSettings().size(), 2u);

    ai.ai->CreateNewScenario();
    EXPECT_TRUE(ai.ai->Settings().ParentsActorsSettings().empty());
}

TEST(AIManagerMementoTest, DataOfAnotherShapeReadsAsNoMemento) {
    AIManagerMemento memento;
    nlohmann::json broken = AIManagerMemento().ToJson();
    broken["settingsSave"]["parentsActorsSettings"] = nlohmann::json::array({Authored(2).ToJson()});
    // Only one field is taken from an otherwise complete entry, so the refusal can have no other
    // cause, and the reason has to name that field.
    broken["settingsSave"]["parentsActorsSettings"][0].erase("canBuyNodeModes");
    SaveLoadSystem::MementoReader reader(broken);
    EXPECT_FALSE(memento.FromJson(reader));
    EXPECT_NE(reader.Why().find("canBuyNodeModes"), std::string::npos) << reader.Why();
    // A failed read must leave no half-read entry behind.
    EXPECT_TRUE(memento.SettingsSave().ParentsActorsSettings().empty());

    nlohmann::json wrong = AIManagerMemento().ToJson();
    wrong["settingsSave"] = "settings";
    SaveLoadSystem::MementoReader wrongReader(wrong);
    EXPECT_FALSE(memento.FromJson(wrongReader));
}

// The computer waits a number of seconds between looks at the map: NaN, an infinity or a wait
// below zero (or past a day) would stop or race it, so they read as a damaged memento.
TEST(AIManagerMementoTest, DelaysAndSharesThatAreNoNumbersOfTheirMeaningReadAsNoMemento) {
    struct Row {
        const char* field;
        nlohmann::json value;
    };
    // The non-finite values are strings because JSON numbers cannot express them. 3e38 still fits
    // in a float, so it is the upper limit on a wait that has to refuse it, not a check for
    // infinity.
    const Row rows[] = {
        {"refreshDelayMinS", "NaN"},
        {"refreshDelayMinS", -1.0},
        {"refreshDelayMaxS", "Infinity"},
        {"refreshDelayMaxS", 3e38},
        {"targetChargeOverflowPercent", "-Infinity"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " = " + row.value.dump());
        nlohmann::json data = AIManagerMemento().ToJson();
        // Each row starts again from a valid entry and spoils a single field, so the field named
        // in the reason can be matched to the row.
        data["settingsSave"]["parentsActorsSettings"] = nlohmann::json::array({Authored(2).ToJson()});
        data["settingsSave"]["parentsActorsSettings"][0][row.field] = row.value;
        SaveLoadSystem::MementoReader reader(data);
        AIManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader));
        EXPECT_NE(reader.Why().find(row.field), std::string::npos) << reader.Why();
        EXPECT_TRUE(memento.SettingsSave().ParentsActorsSettings().empty());
    }
}

}  // namespace
