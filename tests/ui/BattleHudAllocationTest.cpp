#include <string>

#include <gtest/gtest.h>

#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Text.h"
#include "flow/TimeManager.h"
#include "support/AllocationCounter.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/battle/TopPanelUIView.h"

namespace {

// A running battle with the interface busy every frame: the clock written, a drag line
// following the held pointer, the mode panel following a node whose values keep notifying.
// (Pointer moves are left out: the event system's own handling of them is not the HUD's.)
TEST(BattleHudAllocationTest, InterfaceFramesAllocateNothingOnceSteady) {
    BattleHudFixture hud;
    const int home = hud.battle.AddNode(1, -20, 0, 1000);
    const int enemy = hud.battle.AddNode(2, 20, 0, 1000);
    hud.battle.Connect(home, enemy);
    auto* clock = hud.battle.engine.CreateObject("Clock")->AddComponent<TimeManager>();
    hud.Start();
    hud.mapRuns = true;
    clock->OnGameScenarioLoadedHandler();
    hud.Press(hud.ScreenOf(home));
    ASSERT_TRUE(hud.Drag()->IsDragging());
    hud.MoveTo(hud.ScreenOfWorld(0.0f, 5.0f));
    hud.battle.Frames(60);
    const std::string clockBefore = hud.Find<TopPanelUIView>()->timeCounterText->GetText();

    const long allocations = allocationcounter::CountAllocations([&] { hud.battle.Frames(240); });
    EXPECT_EQ(allocations, 0);
    EXPECT_NE(hud.Find<TopPanelUIView>()->timeCounterText->GetText(), clockBefore) << "the clock was written";
    ASSERT_TRUE(hud.Drag()->IsDragging());
    EXPECT_NEAR(hud.Drag()->SpawnedSelectionLineVisualization()->GetPosition(1).y, 5.0f, 0.01f)
        << "the line followed the held pointer";
}

// A group drag held over a node that only some senders reach: every line follows, snaps and
// changes its look each frame without allocating.
TEST(BattleHudAllocationTest, AGroupDragOverANodeAllocatesNothingOnceSteady) {
    BattleHudFixture hud;
    const int first = hud.battle.AddNode(1, -20, 5, 40);
    const int second = hud.battle.AddNode(1, -20, -5, 40);
    const int enemy = hud.battle.AddNode(2, 20, 0, 10);
    hud.battle.Connect(first, enemy);
    hud.Start();
    hud.mapRuns = true;
    hud.battle.engine.GetInput().SetModifiers({false, false, true});
    for (int node : {first, second}) {
        hud.Press(hud.ScreenOf(node));
        hud.Release(hud.ScreenOf(node));
    }
    hud.battle.engine.GetInput().SetModifiers({});
    ASSERT_EQ(hud.selecting->SelectedNodes().size(), 2u);
    hud.Press(hud.ScreenOf(first));
    hud.MoveTo(hud.ScreenOf(enemy));
    hud.battle.Frames(60);

    const long allocations = allocationcounter::CountAllocations([&] { hud.battle.Frames(240); });
    EXPECT_EQ(allocations, 0);
    GameUIInputController& drag = *hud.Drag();
    ASSERT_TRUE(drag.IsDragging());
    ASSERT_FALSE(drag.GroupLines().empty());
    EXPECT_EQ(drag.GroupLines().front()->color, drag.refusedLineColor) << "the second node has no line there";
    EXPECT_FLOAT_EQ(drag.SpawnedSelectionLineVisualization()->GetPosition(1).x, 20.0f) << "snapped to the node";
}

}  // namespace
