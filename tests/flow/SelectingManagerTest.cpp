#include "flow/SelectingManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "flow/ISelectable.h"
#include "flow/InputManager.h"
#include "simulation/INodeVisualization.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"

namespace {

// A node's drawing reduced to what selection touches: its circle on the selectable layer and
// the highlight switches it receives.
class SelectableNodeDrawing : public ISelectable, public INodeVisualization {
public:
    // The node receives `this` as its drawing and the world receives the address of the shape, so
    // the object must stay where it was built.
    SelectableNodeDrawing(engine::OverlapWorld& world, int nodeId, float x, float y, float radius)
        : shape(x, y, radius), node(nullptr, nodeId, this, {x, y, 0.0f}) {
        shape.SetLayer(ISelectable::SELECTABLE_LAYER);
        // With two base classes the ISelectable part may have an address of its own, so the cast
        // fixes which pointer is stored as the owner.
        shape.SetOwner(static_cast<ISelectable*>(this));
        world.Add(&shape);
    }

    SelectedType GetSelectedType() const override { return SelectedType::MAP_NODE; }
    // The type MAP_NODE tells the receiver that this untyped pointer is a MapNode.
    void* GetSelectedObject() const override { return &node; }

    void SetMapPosition(engine::Vector2) override {}
    // Keeps every call in order, repeated ones too, so a needless off and on would show up in the
    // list.
    void SetSelectionVisualization(bool isSelected) override { highlights.push_back(isSelected); }
    void RefreshVisualization(const ParentSettings&) override {}
    void RefreshChargeValue(int) override {}
    void RefreshShieldsValue(int) override {}
    void SetModeVisualization(std::string_view) override {}
    void Release(const MapNode&) override {}

    engine::CircleShape shape;
    // Mutable because GetSelectedObject is const but hands out a pointer through which the node
    // can be changed.
    mutable MapNode node;
    std::vector<bool> highlights;
};

// Some other selectable thing with a circle of its own.
class SelectableMarker : public ISelectable {
public:
    SelectableMarker(engine::OverlapWorld& world, float x, float y, float radius) : shape(x, y, radius) {
        shape.SetLayer(ISelectable::SELECTABLE_LAYER);
        shape.SetOwner(static_cast<ISelectable*>(this));
        world.Add(&shape);
    }
    SelectedType GetSelectedType() const override { return SelectedType::MAP_NODE; }
    // No node stands behind the marker. It takes part only in direct hit tests, where the object
    // is not asked for.
    void* GetSelectedObject() const override { return nullptr; }

    engine::CircleShape shape;
};

// A camera 10 units high (54 pixels a unit on the 1920 x 1080 window) looking at (3, 2), the
// input, map and selecting managers, and what the selecting manager raised.
class SelectingManagerTest : public ::testing::Test {
protected:
    SelectingManagerTest() {
        engine::Object* eye = engine_.CreateObject("Camera");
        camera_ = eye->AddComponent<engine::Camera>();
        // The size is half the visible height, so 20 units fill 1080 pixels, which gives 54 pixels
        // a unit.
        camera_->orthographicSize = 10.0f;
        eye->GetTransform().SetPosition({3.0f, 2.0f, -10.0f});
        engine::Object* managers = engine_.CreateObject("Managers");
        input_ = managers->AddComponent<InputManager>();
        map_ = managers->AddComponent<MapManager>();
        selecting_ = managers->AddComponent<SelectingManager>();
        // The managers are attached by hand, before the fixture's own handlers are added and
        // before the first tick.
        input_->AttachEvents();
        selecting_->AttachEvents();
        selecting_->OnMapClick.Subscribe([this](engine::Vector3 at) { mapClicks_.push_back(at); });
        selecting_->OnMapNodeSelected.Subscribe([this](MapNode& node) { selected_.push_back(node.NodeId()); });
        engine_.Tick();
    }

    engine::Vector2 ScreenOf(float x, float y) const { return camera_->WorldToScreenPoint({x, y, 0.0f}); }
    // The tick between down and up lets the managers see the finger go down. The release waits for
    // the next tick, so a test checks its results with the finger's release not yet processed.
    void Press(engine::Vector2 screen) {
        engine_.GetInput().FingerDown(1, screen);
        engine_.Tick();
        engine_.GetInput().FingerUp(1, screen);
    }
    // On the heap, so that the address known to the overlap world stays valid when the pointer is
    // returned. The radius of 1 unit is 54 pixels on the screen.
    std::unique_ptr<SelectableNodeDrawing> AddNode(int id, float x, float y) {
        return std::make_unique<SelectableNodeDrawing>(engine_.GetOverlaps(), id, x, y, 1.0f);
    }
    // An event system and a canvas with one box, by centre and size on the reference screen.
    void AddInterfaceBox(engine::Vector2 center, engine::Vector2 size) {
        engine_.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Object* canvas = engine_.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* rect = engine_.CreateObject("Box", canvas)->AddComponent<engine::RectTransform>();
        // Both anchors sit in the canvas corner at zero, so the anchored position is simply the
        // box's place on the reference screen.
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
    }

    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
    InputManager* input_ = nullptr;
    MapManager* map_ = nullptr;
    SelectingManager* selecting_ = nullptr;
    std::vector<engine::Vector3> mapClicks_;
    std::vector<int> selected_;
};

TEST_F(SelectingManagerTest, APressOverANodeSelectsItAndMovesTheHighlight) {
    auto first = AddNode(4, 0.0f, 0.0f);
    auto second = AddNode(7, 6.0f, 4.0f);

    // About 0.71 units from the first node's centre, so inside its radius of 1 but not at the
    // exact middle.
    Press(ScreenOf(0.5f, -0.5f));
    EXPECT_EQ(selected_, std::vector<int>{4});
    EXPECT_EQ(selecting_->LastSelectedNode(), &first->node);
    EXPECT_EQ(first->highlights, std::vector<bool>{true});

    Press(ScreenOf(6.0f, 4.0f));
    EXPECT_EQ(selected_, (std::vector<int>{4, 7}));
    EXPECT_EQ(selecting_->LastSelectedNode(), &second->node);
    // Selecting another node switches the old highlight off, and each drawing hears only about
    // itself.
    EXPECT_EQ(first->highlights, (std::vector<bool>{true, false}));
    EXPECT_EQ(second->highlights, std::vector<bool>{true});

    // The same node again: its highlight is not switched off on the way.
    Press(ScreenOf(6.0f, 4.0f));
    EXPECT_EQ(second->highlights, (std::vector<bool>{true, true}));
    EXPECT_TRUE(mapClicks_.empty());
}

TEST_F(SelectingManagerTest, APressOnEmptyMapReportsTheWorldPointThroughTheCamera) {
    auto node = AddNode(4, 0.0f, 0.0f);
    // One unit right of and two above the camera's centre.
    Press({960.0f + 54.0f, 540.0f - 108.0f});
    // Screen y grows downwards, so 108 pixels less means 2 units up: from the camera's (3, 2) the
    // point is (3 + 1, 2 + 2) = (4, 4). That is more than 5 units from the node, so nothing is
    // hit.
    ASSERT_EQ(mapClicks_.size(), 1u);
    EXPECT_FLOAT_EQ(mapClicks_[0].x, 4.0f);
    EXPECT_FLOAT_EQ(mapClicks_[0].y, 4.0f);
    EXPECT_TRUE(selected_.empty());
    EXPECT_EQ(selecting_->LastSelectedNode(), nullptr);
}

TEST_F(SelectingManagerTest, APressOverTheInterfaceIsLeftToIt) {
    auto node = AddNode(4, 0.0f, 0.0f);
    const engine::Vector2 overNode = ScreenOf(0.0f, 0.0f);
    // The box reaches 30 pixels to each side of the node's centre, less than the circle's 54. That
    // leaves a ring where the node can be pressed and the box cannot.
    AddInterfaceBox(overNode, {60.0f, 60.0f});
    Press(overNode);
    // 20 pixels from the centre is still inside the box, so the node below must not react.
    Press(overNode + engine::Vector2{20.0f, 0.0f});
    EXPECT_TRUE(selected_.empty());
    EXPECT_TRUE(mapClicks_.empty());
    EXPECT_TRUE(node->highlights.empty());
    // Beside the box, still on the node's circle (54 pixels wide), the map hears the press.
    Press(overNode + engine::Vector2{40.0f, 0.0f});
    EXPECT_EQ(selected_, std::vector<int>{4});
}

TEST_F(SelectingManagerTest, TheInterfaceTestScalesWindowPixelsToTheReferenceScreen) {
    AddInterfaceBox({100.0f, 100.0f}, {40.0f, 40.0f});
    // At half the reference size, window pixels are doubled before the test: (50, 50) becomes
    // (100, 100), the centre of the box, while (100, 100) becomes (200, 200), beyond its edge at
    // 120.
    engine_.FindObjectOfType<engine::EventSystem>()->screenSize = {960.0f, 540.0f};
    EXPECT_TRUE(selecting_->IsPointerOverUI({50.0f, 50.0f}));
    EXPECT_FALSE(selecting_->IsPointerOverUI({100.0f, 100.0f}));
}

TEST_F(SelectingManagerTest, WithoutAnEventSystemNothingIsInterface) {
    // Asked before there is any event system, which must give a plain no.
    EXPECT_FALSE(selecting_->IsPointerOverUI({960.0f, 540.0f}));
    AddInterfaceBox({960.0f, 540.0f}, {40.0f, 40.0f});
    ASSERT_TRUE(selecting_->IsPointerOverUI({960.0f, 540.0f}));
    // The scene's event system goes away with its scene; the next one is found.
    engine_.Destroy(&engine_.FindObjectOfType<engine::EventSystem>()->GetObject());
    engine_.Tick();
    EXPECT_FALSE(selecting_->IsPointerOverUI({960.0f, 540.0f}));
    // The canvas and its box were never removed, so the same point is interface again as soon as
    // an event system can be found.
    engine_.CreateObject("NextEventSystem")->AddComponent<engine::EventSystem>();
    EXPECT_TRUE(selecting_->IsPointerOverUI({960.0f, 540.0f}));
}

TEST_F(SelectingManagerTest, TheHitTestTakesTheFirstAddedCircleAndTheTypedOneOnlyItsType) {
    // Added before the node, and the order matters: where both circles cover a point, the first
    // added is the one found.
    SelectableMarker marker(engine_.GetOverlaps(), 0.0f, 0.0f, 1.0f);
    auto node = AddNode(4, 0.5f, 0.0f);
    const engine::Vector2 both = ScreenOf(0.5f, 0.0f);
    EXPECT_EQ(selecting_->TryGetSelectableObjectAtPosition(both), &marker);
    EXPECT_EQ(selecting_->TryGetSelectableOfTypeAtPosition<SelectableMarker>(both), &marker);
    // The typed search looks at the first hit alone. The marker is in front and of the wrong type,
    // so the result is null although the node's circle covers the point too.
    EXPECT_EQ(selecting_->TryGetSelectableOfTypeAtPosition<SelectableNodeDrawing>(both), nullptr);
    // Only the node's circle reaches this far right.
    const engine::Vector2 nodeOnly = ScreenOf(1.3f, 0.0f);
    EXPECT_EQ(selecting_->TryGetSelectableOfTypeAtPosition<SelectableNodeDrawing>(nodeOnly), node.get());
    EXPECT_EQ(selecting_->TryGetSelectableObjectAtPosition(ScreenOf(-5.0f, 0.0f)), nullptr);
}

TEST_F(SelectingManagerTest, CirclesOfOtherLayersAreNotSelectable) {
    auto node = AddNode(4, 0.0f, 0.0f);
    node->shape.SetLayer(ISelectable::SELECTABLE_LAYER + 1);
    Press(ScreenOf(0.0f, 0.0f));
    EXPECT_TRUE(selected_.empty());
    // The press is not lost: with nothing selectable under it, it counts as a click on the map.
    EXPECT_EQ(mapClicks_.size(), 1u);
}

TEST_F(SelectingManagerTest, WithoutACameraAPressDoesNothing) {
    auto node = AddNode(4, 0.0f, 0.0f);
    // Without a main camera a screen point has no world point. The press is at the middle of the
    // window, world point (3, 2), clear of the node, so with a camera it would have raised a map
    // click.
    camera_->isMain = false;
    Press({960.0f, 540.0f});
    EXPECT_TRUE(selected_.empty());
    EXPECT_TRUE(mapClicks_.empty());
}

// The selected node is forgotten without a highlight change.
struct SelectionClearCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique among the cases.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get both managers
    // as arguments.
    void (*clear)(MapManager& map, SelectingManager& selecting);
};

class SelectionClearTest : public SelectingManagerTest, public ::testing::WithParamInterface<SelectionClearCase> {};

TEST_P(SelectionClearTest, ForgetsTheSelectedNode) {
    auto node = AddNode(4, 0.0f, 0.0f);
    // Selects the node directly, without a press, which gives the one highlight switch expected at
    // the end.
    selecting_->NotifyMapNodeSelected(node->node);
    ASSERT_EQ(selecting_->LastSelectedNode(), &node->node);
    GetParam().clear(*map_, *selecting_);
    EXPECT_EQ(selecting_->LastSelectedNode(), nullptr);
    EXPECT_TRUE(selecting_->SelectedNodes().empty());
    // Still the single `true`: clearing sends no `false`, since the node may be on its way out
    // together with its drawing.
    EXPECT_EQ(node->highlights, std::vector<bool>{true});
}

// One case goes through the map's event and so also needs the subscription made by AttachEvents;
// the other calls the selecting manager itself.
INSTANTIATE_TEST_SUITE_P(
    Clears, SelectionClearTest,
    ::testing::Values(SelectionClearCase{"NodeDeleted",
                                         [](MapManager& map, SelectingManager&) { map.OnMapNodeDeleted.Raise(); }},
                      SelectionClearCase{"ContentUnloaded",
                                         [](MapManager&, SelectingManager& selecting) { selecting.UnloadContent(); }}),
    [](const ::testing::TestParamInfo<SelectionClearCase>& info) { return std::string(info.param.name); });

}  // namespace
