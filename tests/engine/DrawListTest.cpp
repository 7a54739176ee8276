#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "engine/drawing/IPainter.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawOp;
using engine::Vector2;

// A world drawing that labels itself with the smallest height the painter allows.
class SmallestLabelDrawing : public engine::Behaviour, public engine::IWorldDrawing {
public:
    void DrawWorld(engine::IPainter& painter) const override {
        // A text made for the frame: the list must keep its own copy.
        const std::string text = "node " + std::to_string(7);
        painter.Label(text, {1.0f, 2.0f}, painter.MinimumLabelHeight(), Color::White());
    }
};

// A canvas drawing that frames its rectangle in the opacity it is given.
class FrameDrawing : public engine::Behaviour, public engine::ICanvasDrawing {
public:
    void DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const override {
        painter.Box(rect.Center(), {rect.Width(), rect.Height()}, Color{1.0f, 0.0f, 0.0f, alpha});
    }
};

class DrawListTest : public testing::Test {
protected:
    DrawListTest() {
        auto owned = std::make_unique<engine::HeadlessRenderer>();
        renderer = owned.get();
        renderer->SetRecording(true);
        engine.SetRenderer(std::move(owned));
    }

    engine::Camera* AddCamera(float orthographicSize) {
        engine::Object* eye = engine.CreateObject("Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    engine::Object* AddCanvas(bool fillWindow = false, int sortingOrder = 0) {
        engine::Object* root = engine.CreateObject("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->fillWindow = fillWindow;
        canvas->sortingOrder = sortingOrder;
        root->AddComponent<engine::RectTransform>();
        return root;
    }

    // A rectangle of `size` reference pixels with its top left corner at `corner`.
    engine::Object* AddPanel(engine::Object* parent, const Vector2& corner, const Vector2& size) {
        engine::Object* panel = engine.CreateObject("Panel", parent);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->sizeDelta = size;
        rect->anchoredPosition = corner + size * 0.5f;
        return panel;
    }

    const engine::DrawList& Frame() {
        engine.Tick();
        return renderer->LastDrawList();
    }

    std::vector<const DrawCommand*> Find(const engine::DrawList& list, DrawOp op) const {
        std::vector<const DrawCommand*> found;
        for (const DrawCommand& command : list.Commands()) {
            if (command.op == op) found.push_back(&command);
        }
        return found;
    }

    engine::Engine engine;
    engine::HeadlessRenderer* renderer = nullptr;
};

TEST_F(DrawListTest, WithoutRecordingNothingIsKept) {
    renderer->SetRecording(false);
    AddCamera(5.0f);
    engine.CreateObject("Picture")->AddComponent<engine::Image>();
    EXPECT_EQ(Frame().Size(), 0u);
    EXPECT_EQ(renderer->DrawCount(), 1);
}

struct LetterboxCase {
    const char* name;
    Vector2 window;
    bool fillWindow;
    // The clip recorded for the canvas; none: the whole window.
    bool clipped;
    engine::PixelRect clip;
    float scale;
};

class CanvasLetterboxTest : public DrawListTest, public testing::WithParamInterface<LetterboxCase> {};

// The canvas pass starts with the view of the reference screen and the canvas's clip; on a
// letterboxed canvas an image over the whole reference screen lands on the clip's rectangle.
TEST_P(CanvasLetterboxTest, TheCanvasIsScaledIntoTheWindowAndClippedToItsScreen) {
    const LetterboxCase& c = GetParam();
    renderer->SetScreenSize(c.window);
    engine::Object* canvas = AddCanvas(c.fillWindow);
    AddPanel(canvas, {0.0f, 0.0f}, engine::RectTransform::kReferenceSize)->AddComponent<engine::Image>();
    const engine::DrawList& list = Frame();

    ASSERT_EQ(list.CanvasStart(), 0u) << "no camera: no world pass";
    const std::vector<const DrawCommand*> views = Find(list, DrawOp::ReferenceView);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_FLOAT_EQ(views[0]->value, c.scale);
    const std::vector<const DrawCommand*> clips = Find(list, DrawOp::Clip);
    EXPECT_EQ(Find(list, DrawOp::NoClip).size(), c.clipped ? 0u : 1u);
    ASSERT_EQ(clips.size(), c.clipped ? 1u : 0u);
    const std::vector<const DrawCommand*> images = Find(list, DrawOp::ScreenSprite);
    ASSERT_EQ(images.size(), 1u);
    const engine::PixelRect expected{c.clip.x, c.clip.y, c.clip.width, c.clip.height};
    if (!c.clipped) return;
    EXPECT_EQ(clips[0]->rect.x, expected.x);
    EXPECT_EQ(clips[0]->rect.y, expected.y);
    EXPECT_EQ(clips[0]->rect.width, expected.width);
    EXPECT_EQ(clips[0]->rect.height, expected.height);
    EXPECT_NEAR(images[0]->rect.x, expected.x, 0.5f);
    EXPECT_NEAR(images[0]->rect.y, expected.y, 0.5f);
    EXPECT_NEAR(images[0]->rect.width, expected.width, 0.5f);
    EXPECT_NEAR(images[0]->rect.height, expected.height, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasLetterboxTest,
    testing::Values(LetterboxCase{"Reference", {1920.0f, 1080.0f}, false, true, {0, 0, 1920, 1080}, 1.0f},
                    LetterboxCase{"Small", {1280.0f, 720.0f}, false, true, {0, 0, 1280, 720}, 2.0f / 3.0f},
                    LetterboxCase{"Wide", {2400.0f, 1080.0f}, false, true, {240, 0, 1920, 1080}, 1.0f},
                    LetterboxCase{"Tall", {1280.0f, 1024.0f}, false, true, {0, 152, 1280, 720}, 2.0f / 3.0f},
                    LetterboxCase{"WideFilling", {2400.0f, 1080.0f}, true, false, {240, 0, 1920, 1080}, 1.0f}),
    [](const testing::TestParamInfo<LetterboxCase>& info) { return std::string(info.param.name); });

// A clip is recorded where it changes only: two letterboxed canvases share one, a canvas that
// fills the window between them lifts it and the next letterboxed one sets it again.
TEST_F(DrawListTest, AClipIsRecordedOnlyWhereItChanges) {
    renderer->SetScreenSize({2400.0f, 1080.0f});
    AddCanvas(false, 0);
    AddCanvas(false, 1);
    AddCanvas(true, 2);
    AddCanvas(false, 3);
    std::vector<DrawOp> clips;
    for (const DrawCommand& command : Frame().Commands()) {
        if (command.op == DrawOp::Clip || command.op == DrawOp::NoClip) clips.push_back(command.op);
    }
    EXPECT_EQ(clips, (std::vector<DrawOp>{DrawOp::Clip, DrawOp::NoClip, DrawOp::Clip}));
}

// The world comes first, by draw layer and then hierarchy; a canvas's subtree stays out of it;
// canvases follow by sorting order whatever their age.
TEST_F(DrawListTest, TheWorldByLayerThenTheCanvasesBySortingOrder) {
    AddCamera(5.0f);
    engine::Object* high = engine.CreateObject("High");
    high->AddComponent<engine::DrawLayer>()->order = 5;
    high->AddComponent<engine::Image>()->SetSprite("high");
    engine.CreateObject("Low")->AddComponent<engine::Image>()->SetSprite("low");
    engine::Object* late = AddCanvas(false, 2);
    AddPanel(late, {0.0f, 0.0f}, {10.0f, 10.0f})->AddComponent<engine::Image>()->SetSprite("late canvas");
    engine::Object* early = AddCanvas(false, 1);
    AddPanel(early, {0.0f, 0.0f}, {10.0f, 10.0f})->AddComponent<engine::Image>()->SetSprite("early canvas");
    const engine::DrawList& list = Frame();

    std::vector<std::string> sprites;
    std::vector<bool> inCanvasPass;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DrawCommand& command = list.Commands()[i];
        if (command.op != DrawOp::WorldImage && command.op != DrawOp::ScreenSprite) continue;
        sprites.emplace_back(list.Text(command));
        inCanvasPass.push_back(i >= list.CanvasStart());
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"low", "high", "early canvas", "late canvas"}));
    EXPECT_EQ(inCanvasPass, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(list.worldItems, 2u);
    EXPECT_EQ(list.Commands().front().op, DrawOp::WorldView);
}

// Group opacity multiplies down the tree (a group that ignores its parents starts afresh), and
// reaches the colours of images, texts and canvas drawings.
TEST_F(DrawListTest, GroupOpacityReachesEveryCanvasDrawing) {
    engine::Object* canvas = AddCanvas();
    engine::Object* outer = AddPanel(canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    outer->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Object* inner = AddPanel(outer, {10.0f, 10.0f}, {50.0f, 20.0f});
    inner->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    inner->AddComponent<engine::Text>()->SetText("inner");
    engine::Object* alone = AddPanel(outer, {0.0f, 50.0f}, {40.0f, 40.0f});
    auto* own = alone->AddComponent<engine::CanvasGroup>();
    own->alpha = 0.9f;
    own->ignoreParentGroups = true;
    alone->AddComponent<FrameDrawing>();
    const engine::DrawList& list = Frame();

    const std::vector<const DrawCommand*> images = Find(list, DrawOp::ScreenSprite);
    const std::vector<const DrawCommand*> labels = Find(list, DrawOp::ScreenLabel);
    const std::vector<const DrawCommand*> boxes = Find(list, DrawOp::Box);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(labels[0]->color.a, 0.25f);
    EXPECT_FLOAT_EQ(boxes[0]->color.a, 0.9f);
    // A canvas drawing paints in reference pixels, on its own rectangle.
    EXPECT_FLOAT_EQ(boxes[0]->point.x, 20.0f);
    EXPECT_FLOAT_EQ(boxes[0]->point.y, 70.0f);
    EXPECT_EQ(boxes[0]->object, alone->InstanceId());
}

struct AlignmentCase {
    engine::Text::Alignment alignment;
    int recorded;
    float anchorX;
};

class TextAnchorTest : public DrawListTest, public testing::WithParamInterface<AlignmentCase> {};

// At 1280x720 (two thirds of the reference) a text's anchor is its rectangle's left edge,
// centre or right edge, at its middle height, and its size is scaled with the screen.
TEST_P(TextAnchorTest, ATextIsAnchoredOnTheEdgeItIsAlignedTo) {
    renderer->SetScreenSize({1280.0f, 720.0f});
    auto* text = AddPanel(AddCanvas(), {300.0f, 600.0f}, {600.0f, 90.0f})->AddComponent<engine::Text>();
    text->SetText("Resume");
    text->SetFontSize(48.0f);
    text->SetAlignment(GetParam().alignment);
    const engine::DrawList& list = Frame();
    const std::vector<const DrawCommand*> labels = Find(list, DrawOp::ScreenLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(list.Text(*labels[0]), "Resume");
    EXPECT_EQ(labels[0]->alignment, GetParam().recorded);
    EXPECT_EQ(labels[0]->pixels, 32);
    EXPECT_NEAR(labels[0]->point.x, GetParam().anchorX, 0.01f);
    EXPECT_NEAR(labels[0]->point.y, 430.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAnchorTest,
                         testing::Values(AlignmentCase{engine::Text::Alignment::Left, -1, 200.0f},
                                         AlignmentCase{engine::Text::Alignment::Center, 0, 400.0f},
                                         AlignmentCase{engine::Text::Alignment::Right, 1, 600.0f}));

// A world drawing learns the smallest label height in world units (the camera's smallest label
// in reference pixels, scaled to the window, over the pixels per unit) and the list keeps the
// text it was given, though the drawing's own copy is gone.
TEST_F(DrawListTest, AWorldDrawingPaintsInWorldUnitsWithTheSmallestLabelHeight) {
    renderer->SetScreenSize({1280.0f, 720.0f});
    engine::Camera* camera = AddCamera(5.0f);
    camera->minimumLabelReferencePixels = 30.0f;
    engine::Object* node = engine.CreateObject("Node");
    node->AddComponent<SmallestLabelDrawing>();
    const engine::DrawList& list = Frame();

    const std::vector<const DrawCommand*> views = Find(list, DrawOp::WorldView);
    const std::vector<const DrawCommand*> labels = Find(list, DrawOp::Label);
    ASSERT_EQ(views.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    const float pixelsPerUnit = camera->PixelsPerUnit({1280.0f, 720.0f});
    EXPECT_FLOAT_EQ(views[0]->value, pixelsPerUnit);
    EXPECT_FLOAT_EQ(views[0]->value2, 20.0f);
    EXPECT_FLOAT_EQ(labels[0]->value, 20.0f / pixelsPerUnit);
    EXPECT_EQ(list.Text(*labels[0]), "node 7");
    EXPECT_EQ(labels[0]->object, node->InstanceId());
}

}  // namespace
