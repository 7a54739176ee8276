#include <string>

#include <gtest/gtest.h>

#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Text.h"
#include "flow/TimeManager.h"
#include "support/AllocationCounter.h"
#include "tests/ui/BattleHudFixture.h"
#include "ui/TopPanelUIView.h"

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

}  // namespace
