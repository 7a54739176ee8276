#include "tools/authoring/ScenarioWorkbench.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"
#include "tests/tools/ScenarioToolsTestSupport.h"
#include "tools/authoring/ScenarioAuthoring.h"

namespace {

using namespace scenariotest;

// The editor's "new" after a scenario was loaded into the workbench: the loaded nodes, sides
// and connections must be let go of properly (an address sanitizer run shows any use of them
// after they were freed), and the new map must work.
TEST(ScenarioWorkbenchTest, ANewScenarioAfterALoadStartsEmptyAndItsMapWorks) {
    ToolScope scope;
    WriteText(scope / "small.json", kSmallLayout);
    ASSERT_TRUE(ScenarioAuthoring::AuthorFile(scope / "small.json", scope / "Small"));

    ScenarioWorkbench bench;
    bench.Load((scope / "Small").string());
    ASSERT_EQ(bench.Map().MapNodesCollection().Size(), 7u);

    bench.CreateNewScenario();
    MapManager& map = bench.Map();
    ParentsManager& parents = bench.Parents();
    EXPECT_EQ(map.MapNodesCollection().Size(), 0u);
    EXPECT_EQ(map.MapConnectionsCollection().Size(), 0u);
    EXPECT_EQ(parents.GetParentsIds(), (std::vector<int>{0, 1}));

    NodeParent& player = *parents.GetParentByID(Constants::NODE_PLAYER_PARENT_ID);
    NodeParent& neutral = *parents.GetParentByID(Constants::NODE_NEUTRAL_PARENT_ID);
    MapNode& sender = map.CreateNode({0.0f, 0.0f, Constants::DEFAULT_NODE_Z_POSITION}, player);
    parents.AddNodeToParent(player.ID(), sender);
    MapNode& receiver = map.CreateNode({4.0f, 0.0f, Constants::DEFAULT_NODE_Z_POSITION}, neutral);
    parents.AddNodeToParent(neutral.ID(), receiver);
    map.CreateNewMapConnection(sender, receiver);
    for (int frame = 0; frame < 10; ++frame) bench.Engine().Tick();

    bench.Save((scope / "New").string());
    bench.Load((scope / "New").string());
    EXPECT_EQ(bench.Map().MapNodesCollection().Size(), 2u);
    EXPECT_EQ(bench.Map().MapConnectionsCollection().Size(), 1u);
    for (int frame = 0; frame < 10; ++frame) bench.Engine().Tick();
}

}  // namespace
