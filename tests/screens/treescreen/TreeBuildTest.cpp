/*
 * Checks how the upgrade tree is put on the screen and taken off again, using the fixture's small
 * tree of five upgrades in three generations. Focusing starts a build that spreads over several
 * frames, first the rows and then the lines, and the panel's Spawned collections list what exists
 * so far. The cases cover the finished picture, the order of growth, and unfocusing both after and
 * during the build.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/drawing/LineRenderer.h"
#include "screens/treescreen/TreeScreenFixture.h"
#include "ui/menu/UpgradeVisualizationContainer.h"

namespace {

using namespace treescreen;
using UpgradesGUI::UpgradeVisualizationContainer;
using UpgradesGUI::UpgradeVisualizationElement;

std::vector<int> RowIds(const UpgradeVisualizationContainer& row) {
    std::vector<int> ids;
    for (const UpgradeVisualizationElement* element : row.Elements())
        ids.push_back(element->CurrentUpgradeNode()->UpgradeId());
    return ids;
}

// Each parent draws its own line to a child, so the count is the number of parents the child has.
int LinesInto(const UpgradesGUI::UpgradesTreePanelView& panel, int childId) {
    int count = 0;
    for (const auto& line : panel.SpawnedLinesCollection) count += line.childId == childId ? 1 : 0;
    return count;
}

TEST(TreeBuildTest, RowsHoldOneGenerationEachAndTwoLinesLeadToTheChildOfBothRoots) {
    TreeScreenFixture screen;
    screen.Focus();
    // A reference, not a copy: it follows the panel's list, which the checks below read after the
    // build is complete.
    const auto& rows = screen.panel->SpawnedContainers;
    ASSERT_EQ(rows.size(), 3u);
    // The first row made, the roots, is the last one in the list: new rows come first.
    EXPECT_EQ(RowIds(*rows[2]), (std::vector<int>{kRootA, kRootB}));
    EXPECT_EQ(RowIds(*rows[1]), (std::vector<int>{kChildC}));
    // E stands in the last generation although owning A alone is enough to open it, so a row is
    // not chosen by what opens an upgrade first.
    EXPECT_EQ(RowIds(*rows[0]), (std::vector<int>{kGrandchildD, kLateE}));
    EXPECT_EQ(screen.panel->SpawnedUpgradesCollection.size(), 5u);

    EXPECT_EQ(LinesInto(*screen.panel, kChildC), 2);
    EXPECT_EQ(LinesInto(*screen.panel, kGrandchildD), 1);
    EXPECT_EQ(LinesInto(*screen.panel, kLateE), 2);
    // 2 lines into C, 1 into D and 2 into E make 5; the total shows that no line leads anywhere
    // else, such as into a root.
    EXPECT_EQ(screen.panel->SpawnedLinesCollection.size(), 5u);
    // The roots stand lowest on the screen, the last generation highest.
    EXPECT_GT(screen.CenterOf(*screen.Element(kRootA)).y, screen.CenterOf(*screen.Element(kChildC)).y);
    EXPECT_GT(screen.CenterOf(*screen.Element(kChildC)).y, screen.CenterOf(*screen.Element(kLateE)).y);
}

TEST(TreeBuildTest, ALineRunsFromTheParentsCentreToTheChildsCentre) {
    TreeScreenFixture screen;
    screen.Focus();
    for (const auto& spawned : screen.panel->SpawnedLinesCollection) {
        const UpgradeVisualizationElement* parent = screen.Element(spawned.parentId);
        const UpgradeVisualizationElement* child = screen.Element(spawned.childId);
        // Line points are relative to the centre of the lines' box, which lies over the tree.
        const engine::Vector2 origin =
            spawned.line->GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        // Point 0 is the parent's end and point 1 the child's; swapping them would leave the line
        // looking the same but fail here.
        const engine::Vector3& from = spawned.line->GetPosition(0);
        const engine::Vector3& to = spawned.line->GetPosition(1);
        EXPECT_NEAR(origin.x + from.x, screen.CenterOf(*parent).x, 0.01f) << spawned.parentId;
        EXPECT_NEAR(origin.y + from.y, screen.CenterOf(*parent).y, 0.01f) << spawned.parentId;
        EXPECT_NEAR(origin.x + to.x, screen.CenterOf(*child).x, 0.01f) << spawned.childId;
        EXPECT_NEAR(origin.y + to.y, screen.CenterOf(*child).y, 0.01f) << spawned.childId;
    }
}

// Rows and lines counted after each frame, repeats left out: a generation a frame, then one
// upgrade's lines a frame in the order of the ids (A and B have none, C two, D one, E two).
TEST(TreeBuildTest, TheTreeGrowsAGenerationAFrameAndThenTheLinesOfOneUpgradeAFrame) {
    TreeScreenFixture screen;
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    auto record = [&] {
        const std::pair<std::size_t, std::size_t> now{screen.panel->SpawnedContainers.size(),
                                                      screen.panel->SpawnedLinesCollection.size()};
        // A count is noted only when it differs from the last one, so the frames spent on A and B,
        // which add no lines, leave no step behind.
        if (steps.empty() || steps.back() != now) steps.push_back(now);
    };
    screen.controller->FocusScreen();
    // Recorded before any frame has run: the first row is already there when FocusScreen returns,
    // which gives the step {1, 0}.
    record();
    // Two more rows and five upgrades need at least seven frames; twelve leave some to spare and
    // would also reveal anything built after the end.
    for (int frame = 0; frame < 12; ++frame) {
        screen.Frames(1);
        record();
    }
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{1, 0}, {2, 0}, {3, 0}, {3, 2}, {3, 3}, {3, 5}};
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(screen.panelController->IsBuilding());
}

// As the menu does it: the screen is switched off when it has slid out, then unfocused.
TEST(TreeBuildTest, UnfocusingDestroysEveryElementRowAndLineAndHidesTheInfoBox) {
    TreeScreenFixture screen;
    screen.Wallet().SetUpgradePoints(1);
    // The point is given so that A can really be bought: the press below starts a hold that would
    // end in a purchase if nothing stopped it.
    screen.Focus();
    screen.ui.Down(screen.CenterOf(*screen.Element(kRootA)));
    ASSERT_TRUE(screen.panel->infoBox->GetObject().ActiveSelf());
    // The handles give null once their object is destroyed, so they can be asked after the
    // teardown, when plain pointers from the panel's lists would dangle.
    std::vector<engine::Ref<engine::Object>> built;
    for (const auto& [id, element] : screen.panel->SpawnedUpgradesCollection) built.emplace_back(&element->GetObject());
    for (const auto* row : screen.panel->SpawnedContainers) built.emplace_back(&row->GetObject());
    for (const auto& line : screen.panel->SpawnedLinesCollection) built.emplace_back(&line.line->GetObject());
    ASSERT_EQ(built.size(), 5u + 3u + 5u);

    screen.screen->SetActive(false);
    screen.controller->UnFocusScreen();
    // The objects are looked at after one more frame, by which time their destruction has to be
    // complete.
    screen.Frames(1);
    for (const engine::Ref<engine::Object>& object : built) EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(screen.panel->SpawnedUpgradesCollection.empty());
    EXPECT_TRUE(screen.panel->SpawnedContainers.empty());
    EXPECT_TRUE(screen.panel->SpawnedLinesCollection.empty());
    EXPECT_FALSE(screen.panel->infoBox->GetObject().ActiveSelf());
    // The press that was held buys nothing.
    screen.Frames(240);
    EXPECT_TRUE(screen.boughtIds.empty());
}

TEST(TreeBuildTest, UnfocusingWhileTheTreeIsBuiltStopsTheBuildingAndFocusingAgainBuildsItOnce) {
    TreeScreenFixture screen;
    screen.controller->FocusScreen();
    // One frame in, the tree has some of its rows but no lines yet, so the build is cut off in the
    // middle.
    screen.Frames(1);
    screen.controller->UnFocusScreen();
    // Twenty frames are more than the whole build takes, so a build that went on after the unfocus
    // would have left elements or lines by now. The search covers the whole engine and so finds
    // leftovers the panel no longer lists.
    screen.Frames(20);
    EXPECT_TRUE(screen.Engine().FindObjectsOfType<UpgradeVisualizationElement>().empty());
    EXPECT_TRUE(screen.Engine().FindObjectsOfType<engine::LineRenderer>().empty());
    screen.Focus();
    EXPECT_EQ(screen.Engine().FindObjectsOfType<UpgradeVisualizationElement>().size(), 5u);
    EXPECT_EQ(screen.Engine().FindObjectsOfType<engine::LineRenderer>().size(), 5u);
}

}  // namespace
