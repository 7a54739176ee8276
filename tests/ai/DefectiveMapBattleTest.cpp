#include <gtest/gtest.h>

#include "common/Constants.h"
#include "common/NodeModeType.h"
#include "engine/core/Debug.h"
#include "support/DefectiveMap.h"
#include "tests/ai/AITestSupport.h"

namespace {

// A scenario whose map lists connections that are not there, or that join a node to itself or
// to a node that is missing, is played by computer sides without anyone reaching a missing
// node or connection.
TEST(DefectiveMapBattleTest, ComputerSidesPlayAMapWithBrokenConnections) {
    engine::Debug::SetConsoleEnabled(false);
    aitest::AIBattle ai(2);
    BattleFixture& battle = ai.battle;
    defectivemap::BuildSmallMap(battle);
    for (int side : {2, 3}) {
        battle.Parent(side).ModifiersValues().AvailableModes().assign(std::begin(kAllNodeModeTypes),
                                                                      std::end(kAllNodeModeTypes));
    }
    const defectivemap::Damaged damaged = defectivemap::Damage(battle);
    engine::LogCapture capture;
    battle.ReloadFrom(damaged.parents, damaged.map);
    ai.clock->OnGameScenarioLoadedHandler();
    ai.ai->OnGameScenarioLoadedHandler();
    ASSERT_TRUE(battle.mapLoaded) << battle.readFailure;
    for (const std::string& line : damaged.expectedLogLines) EXPECT_TRUE(capture.Contains(line)) << line;
    // Two minutes of battle: the computer sides decide many times over.
    battle.Frames(60 * 120);
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_GT(ai.SlowTicks(), 60);
    const bool neutralTaken = battle.Node(2).ParentId() != Constants::NODE_NEUTRAL_PARENT_ID ||
                              battle.Node(4).ParentId() != Constants::NODE_NEUTRAL_PARENT_ID;
    EXPECT_TRUE(neutralTaken) << "the computer sides did not play";
    EXPECT_EQ(battle.map->MapConnectionsCollection().Size(), static_cast<std::size_t>(damaged.connectionsLeft));
}

}  // namespace
