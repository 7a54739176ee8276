#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/LevelOfDetail.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

using engine::DrawOp;
using engine::Vector2;

// A disc painted where it is told.
class CullDiscDrawing : public engine::Behaviour, public engine::IWorldDrawing {
public:
    Vector2 center;
    float radius = 0.3f;
    void DrawWorld(engine::IPainter& painter) const override { painter.Disc(center, radius, engine::Color::White()); }
};

class WorldCullFixture : public testing::Test {
protected:
    // 800 x 450 pixels: at an orthographic size of 5 a world unit is 45 pixels, and the view
    // reaches 8.89 units left and right of the eye and 5 up and down.
    WorldCullFixture() {
        auto owned = std::make_unique<engine::HeadlessRenderer>();
        renderer = owned.get();
        renderer->SetRecording(true);
        engine.SetRenderer(std::move(owned));
        renderer->SetScreenSize({800.0f, 450.0f});
        engine.SetScreenSize({800.0f, 450.0f});
        engine::Object* eye = engine.CreateObject("Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
    }

    int Count(DrawOp op) {
        int count = 0;
        for (const engine::DrawCommand& command : renderer->LastDrawList().Commands()) count += command.op == op;
        return count;
    }

    engine::Engine engine;
    engine::HeadlessRenderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
};

enum class CullShape { Image, Text, Line, PaintedDisc };

struct CullCase {
    const char* name;
    CullShape shape;
    Vector2 from;
    Vector2 to;
    float cameraSize;
    bool drawn;
};

class WorldCullTest : public WorldCullFixture, public testing::WithParamInterface<CullCase> {};

// Only what lies wholly outside the view is left out: a shape that reaches over an edge by a
// little, a line whose ends are both outside but that crosses the view, and a label whose
// glyphs reach in are drawn; zoomed out, what was outside comes in.
TEST_P(WorldCullTest, WhatReachesIntoTheViewIsDrawnAndWhatLiesOutsideIsNot) {
    const CullCase& c = GetParam();
    camera->orthographicSize = c.cameraSize;
    engine::Object* object = engine.CreateObject("Shape");
    object->GetTransform().SetPosition({c.from.x, c.from.y, 0.0f});
    DrawOp op = DrawOp::WorldImage;
    switch (c.shape) {
        case CullShape::Image: object->AddComponent<engine::Image>()->SetSprite("disc"); break;
        case CullShape::Text: {
            auto* text = object->AddComponent<engine::Text>();
            text->SetText("00000");
            text->SetFontSize(50.0f);
            op = DrawOp::Label;
            break;
        }
        case CullShape::Line: {
            auto* line = object->AddComponent<engine::LineRenderer>();
            line->SetPosition(0, {c.from.x, c.from.y, 0.0f});
            line->SetPosition(1, {c.to.x, c.to.y, 0.0f});
            line->width = 0.1f;
            op = DrawOp::Line;
            break;
        }
        case CullShape::PaintedDisc:
            object->AddComponent<CullDiscDrawing>()->center = c.from;
            op = DrawOp::Disc;
            break;
    }
    engine.Tick();
    EXPECT_EQ(Count(op), c.drawn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WorldCullTest,
    testing::Values(CullCase{"ImageOverTheRightEdge", CullShape::Image, {9.35f, 0.0f}, {}, 5.0f, true},
                    CullCase{"ImageRightOfTheView", CullShape::Image, {9.5f, 0.0f}, {}, 5.0f, false},
                    CullCase{"ImageRightOfTheViewZoomedOut", CullShape::Image, {9.5f, 0.0f}, {}, 6.0f, true},
                    CullCase{"ImageUnderTheBottomEdge", CullShape::Image, {0.0f, -5.45f}, {}, 5.0f, true},
                    CullCase{"ImageBelowTheView", CullShape::Image, {0.0f, -5.6f}, {}, 5.0f, false},
                    CullCase{"LineAcrossTheView", CullShape::Line, {-20.0f, 1.0f}, {20.0f, -1.0f}, 5.0f, true},
                    CullCase{"LineAboveTheView", CullShape::Line, {-1.0f, 5.2f}, {1.0f, 5.2f}, 5.0f, false},
                    CullCase{"LabelReachingIn", CullShape::Text, {9.3f, 0.0f}, {}, 5.0f, true},
                    CullCase{"LabelFarOutside", CullShape::Text, {-14.0f, 0.0f}, {}, 5.0f, false},
                    CullCase{"DiscOverTheTopEdge", CullShape::PaintedDisc, {0.0f, 5.2f}, {}, 5.0f, true},
                    CullCase{"DiscAboveTheView", CullShape::PaintedDisc, {0.0f, 5.4f}, {}, 5.0f, false},
                    CullCase{"DiscAboveTheViewZoomedOut", CullShape::PaintedDisc, {0.0f, 5.4f}, {}, 5.5f, true}),
    [](const testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

struct DetailCase {
    const char* name;
    // The object's diameter on screen, in window pixels, against a limit of 13.
    float diameterPixels;
    bool plain;
};

class LevelOfDetailTest : public WorldCullFixture, public testing::WithParamInterface<DetailCase> {};

// Just under its limit an object with a level of detail is one disc in its body's colour, none
// of its parts; just over it, its parts and no disc.
TEST_P(LevelOfDetailTest, BelowItsLimitAnObjectIsOnePlainDisc) {
    const DetailCase& c = GetParam();
    // A diameter of 2 units: 450 / (2 * size) pixels per unit.
    camera->orthographicSize = 450.0f / c.diameterPixels;
    engine::Object* node = engine.CreateObject("Node");
    engine::Object* bodyObject = engine.CreateObject("Body", node);
    bodyObject->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* body = bodyObject->AddComponent<engine::Image>();
    body->SetSprite("disc");
    body->SetColor({0.2f, 0.4f, 0.8f, 1.0f});
    engine.CreateObject("Value", node)->AddComponent<engine::Text>()->SetText("12");
    auto* detail = node->AddComponent<engine::LevelOfDetail>();
    detail->radius = 1.0f;
    detail->plainBelowPixels = 13.0f;
    detail->colorFrom = body;
    engine.Tick();
    EXPECT_EQ(Count(DrawOp::Disc), c.plain ? 1 : 0);
    EXPECT_EQ(Count(DrawOp::WorldImage), c.plain ? 0 : 1);
    EXPECT_EQ(Count(DrawOp::Label), c.plain ? 0 : 1);
    if (c.plain) {
        for (const engine::DrawCommand& command : renderer->LastDrawList().Commands()) {
            if (command.op != DrawOp::Disc) continue;
            EXPECT_EQ(command.color, body->GetColor());
            EXPECT_FLOAT_EQ(command.value, 1.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threshold, LevelOfDetailTest,
                         testing::Values(DetailCase{"JustUnder", 12.9f, true}, DetailCase{"JustOver", 13.1f, false},
                                         DetailCase{"Large", 60.0f, false}),
                         [](const testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

}  // namespace
