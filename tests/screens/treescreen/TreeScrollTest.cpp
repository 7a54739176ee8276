/*
 * Sends wheel, mouse and finger input to the shipped technology tree and reads back the panel's
 * scroll offset. The offset is 0 with the roots in view and grows to MaxScrollOffset as the last
 * generation comes in, and gestures are measured against those two ends. Input queued directly
 * needs a Frames call before the offset is read.
 */
#include <gtest/gtest.h>

#include "common/Constants.h"
#include "screens/treescreen/TreeScreenFixture.h"
#include "ui/menu/UpgradeVisualizationContainer.h"

namespace {

using namespace treescreen;

// The shipped tree has six generations: more than the screen shows at once.
class TreeScrollTest : public ::testing::Test {
protected:
    TreeScrollTest() : screen(TreeScreenFixture::Tree::SHIPPED) {
        // Set before Focus so that the tree is built with roots that can be bought; the drag test
        // needs a purchase that could really happen.
        screen.Wallet().SetUpgradePoints(1);
        screen.Focus();
    }

    engine::Vector2 Offset() const { return screen.panel->ScrollOffset(); }
    const engine::RectTransform& Viewport() const {
        return *screen.panel->technologyTreeContent->GetObject().Parent()->GetComponent<engine::RectTransform>();
    }
    // A point of the tree's viewport with no upgrade under it.
    engine::Vector2 EmptySpot() const {
        const engine::UIRect area = Viewport().ScreenRect();
        return {area.xMin + 20.0f, area.yMax - 20.0f};
    }

    TreeScreenFixture screen;
};

TEST_F(TreeScrollTest, AtFirstTheRootsShowAndTheLastGenerationIsOutOfSight) {
    ASSERT_GT(screen.panel->MaxScrollOffset().y, 0.0f);
    EXPECT_EQ(Offset().y, 0.0f);
    // Containers are kept with the last generation first, so back() holds the roots; one that is
    // out of view is inactive.
    EXPECT_TRUE(screen.panel->SpawnedContainers.back()->GetObject().ActiveSelf());
    EXPECT_FALSE(screen.panel->SpawnedContainers.front()->GetObject().ActiveSelf());
}

TEST_F(TreeScrollTest, TheWheelOverTheTreeScrollsUpToTheTopAndStopsThere) {
    screen.ui.input->QueueMouseMove(EmptySpot());
    screen.ui.input->QueueWheel(1.0f);
    screen.Frames(1);
    EXPECT_EQ(Offset().y, screen.panel->wheelStep);
    for (int notch = 0; notch < 30; ++notch) screen.ui.input->QueueWheel(1.0f);
    screen.Frames(1);
    EXPECT_EQ(Offset().y, screen.panel->MaxScrollOffset().y);
    EXPECT_TRUE(screen.panel->SpawnedContainers.front()->GetObject().ActiveSelf());
    EXPECT_FALSE(screen.panel->SpawnedContainers.back()->GetObject().ActiveSelf());

    // Over the side panel the wheel leaves the tree alone.
    screen.ui.input->QueueMouseMove({1700.0f, 600.0f});
    // The tree stands at its top, so a notch the other way would show as a smaller offset if the
    // panel took it.
    screen.ui.input->QueueWheel(-2.0f);
    screen.Frames(1);
    EXPECT_EQ(Offset().y, screen.panel->MaxScrollOffset().y);
}

TEST_F(TreeScrollTest, DraggingTheMouseOrAFingerMovesTheTree) {
    const engine::Vector2 start = EmptySpot();
    screen.ui.Down(start);
    screen.ui.Move({start.x, start.y - 150.0f});
    screen.ui.Up({start.x, start.y - 150.0f});
    // Dragging up past the bottom goes no further.
    EXPECT_EQ(Offset().y, 0.0f);

    screen.ui.input->QueueFinger(engine::PointerInput::Kind::Down, 1, start);
    screen.Frames(1);
    // This move of -200 is cut off at 0 and the next one, +100, counts from there: the offset ends
    // at 100. Measured from the press it would be -100, cut off to 0.
    screen.ui.input->QueueFinger(engine::PointerInput::Kind::Move, 1, {start.x + 5.0f, start.y - 200.0f});
    screen.Frames(1);
    screen.ui.input->QueueFinger(engine::PointerInput::Kind::Move, 1, {start.x + 5.0f, start.y - 100.0f});
    screen.Frames(1);
    screen.ui.input->QueueFinger(engine::PointerInput::Kind::Up, 1, {start.x + 5.0f, start.y - 100.0f});
    screen.Frames(1);
    EXPECT_NEAR(Offset().y, 100.0f, 0.01f);
}

TEST_F(TreeScrollTest, ADragThatStartsOnAnUpgradeScrollsAndBuysNothing) {
    const UpgradesGUI::UpgradeVisualizationElement* root = screen.Element(1300);
    ASSERT_EQ(root->BehaviorState()->Kind(), TechnologyTreeManager::UpgradeState::AVAILABLE);
    const engine::Vector2 at = screen.CenterOf(*root);
    screen.ui.Down(at);
    screen.ui.Move({at.x, at.y + 30.0f});
    screen.ui.Move({at.x, at.y + 130.0f});
    EXPECT_NEAR(Offset().y, 130.0f, 0.01f);
    // The pointer stays down past the buying time, so a hold still running under the drag would
    // buy here.
    uitest::RunSeconds(screen.Engine(), Constants::BUY_UPGRADE_WAIT_TIME_S + 0.5f);
    screen.ui.Up({at.x, at.y + 130.0f});
    EXPECT_TRUE(screen.boughtIds.empty());
    EXPECT_FALSE(screen.panel->infoBox->IsHolding());
}

}  // namespace
