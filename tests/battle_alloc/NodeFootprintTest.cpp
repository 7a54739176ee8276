#include <gtest/gtest.h>

#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"
#include "support/AllocationCounter.h"
#include "support/BattleFixture.h"

namespace {

// A node rebuilt from a save, with its mode and its owner's perks, costs a handful of heap
// blocks: itself, its mode's effect and its place in the map's index. The perks stay inside
// its values and a copied node borrows no placeholder effect. Three sides share 300 nodes, so
// what the sides allocate once is spread thin.
TEST(NodeFootprintTest, ARebuiltNodeTakesAtMostFourAllocations) {
    constexpr int kNodes = 300;
    BattleFixture battle(2);
    for (int i = 0; i < kNodes; ++i) battle.AddNode(1 + i % 3, static_cast<float>(i % 20) * 6.0f, (i / 20) * 6.0f, 20);
    const nlohmann::json parentsSaved = battle.parents->CreateMemento().ToJson();
    const nlohmann::json mapSaved = battle.map->CreateMemento().ToJson();
    battle.map->UnloadContent();
    battle.parents->UnloadContent();
    ParentsManagerMemento parentsMemento;
    MapManagerMemento mapMemento;
    SaveLoadSystem::MementoReader parentsReader(parentsSaved);
    SaveLoadSystem::MementoReader mapReader(mapSaved);
    ASSERT_TRUE(parentsMemento.FromJson(parentsReader));
    ASSERT_TRUE(mapMemento.FromJson(mapReader));

    const long allocations = allocationcounter::CountAllocations([&] {
        battle.parents->LoadManager(parentsMemento);
        battle.map->LoadManager(mapMemento);
        battle.map->LoadContent();
        battle.parents->LoadContent();
    });
    ASSERT_EQ(battle.NodeCount(), kNodes);
    EXPECT_LE(allocations, 4L * kNodes + 50) << "per node: " << static_cast<double>(allocations) / kNodes;
    // The perks did land: every value carries its owner's two.
    EXPECT_EQ(battle.Node(0).Values().ValuesModifiers().ChargeLimitModifier().PerksModifiers().size(), 2u);
}

}  // namespace
