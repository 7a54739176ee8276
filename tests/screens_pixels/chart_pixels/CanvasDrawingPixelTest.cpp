/*
 * Checks how a component that paints through the canvas is called and where its pixels land.
 * BoxPainting stands in for such a component and notes the rectangle, the opacity and the number
 * of calls, which the tests compare with single pixels of the captured frame. The last test puts
 * the real chart on a canvas and requires that repeated frames neither allocate nor raster text
 * again.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "sdl/SdlFixture.h"
#include "support/AllocationCounter.h"
#include "ui/popups/BattleSummaryChart.h"

namespace {

using engine::Color;

// Pure channels make blends easy to predict: red at half opacity over black is (0.5, 0, 0).
constexpr Color kCanvasPaintRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kCanvasPaintBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Fills its rectangle through the painter, and says what it was given.
class BoxPainting : public engine::Behaviour, public engine::ICanvasDrawing {
public:
    // The group's opacity arrives as alpha and is not applied by the painter, so the painting
    // multiplies it into its colour itself. The blue line ignores it, and only the full-opacity
    // test looks at that line.
    void DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const override {
        Color color = kCanvasPaintRed;
        color.a *= alpha;
        painter.Box(rect.Center(), {rect.Width(), rect.Height()}, color);
        // A line along the rectangle's top edge, inside it.
        painter.Line({rect.xMin, rect.yMin + 2.0f}, {rect.xMax, rect.yMin + 2.0f}, 4.0f, kCanvasPaintBlue);
        lastRect = rect;
        lastAlpha = alpha;
        ++calls;
    }

    // Mutable because DrawCanvas is const and still has to record what it was given.
    mutable engine::UIRect lastRect{};
    // No opacity is negative, so this value shows that no draw has happened yet.
    mutable float lastAlpha = -1.0f;
    mutable int calls = 0;
};

class CanvasDrawingPixelTest : public sdltest::SdlFixture {};

// An 800 x 800 window shows the reference screen at 800/1920 of its size, 175 pixels down.
TEST_F(CanvasDrawingPixelTest, APaintingDrawsInReferencePixelsLetterboxedUnderItsChildren) {
    OpenWindow(800, 800);
    engine::Object* canvas = AddCanvas();
    // Covers 480 to 1440 across and 300 to 780 down in reference pixels, which gives the 480 and
    // 780 expected below.
    engine::Object* panel = AddPanel(canvas, {960.0f, 540.0f}, {960.0f, 480.0f});
    auto* painting = panel->AddComponent<BoxPainting>();
    // A child covering the panel's right half is drawn over the painting.
    engine::Object* cover = AddPanel(panel, {0.0f, 0.0f}, {480.0f, 480.0f});
    auto* coverRect = cover->GetComponent<engine::RectTransform>();
    // Three quarters along the panel is 480 + 0.75 * 960 = 1200, so a cover 480 wide spans 960 to
    // 1440, the right half.
    coverRect->anchorMin = coverRect->anchorMax = {0.75f, 0.5f};
    coverRect->anchoredPosition = {};
    cover->AddComponent<engine::Image>()->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    Engine().Tick();
    ASSERT_EQ(painting->calls, 1);
    EXPECT_NEAR(painting->lastRect.xMin, 480.0f, 0.01f);
    EXPECT_NEAR(painting->lastRect.yMax, 780.0f, 0.01f);
    EXPECT_EQ(painting->lastAlpha, 1.0f);
    const float scale = 800.0f / 1920.0f;
    const auto window = [scale](float x, float y) {
        // Turns reference pixels into window pixels. The line's middle at y = 302 gives 175 +
        // 125.8, so row 300, just inside the panel's top edge.
        return std::pair<int, int>{int(x * scale), int(175.0f + y * scale)};
    };
    const auto [leftX, leftY] = window(600.0f, 540.0f);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(leftX, leftY), kCanvasPaintRed)) << "the painted box";
    const auto [rightX, rightY] = window(1300.0f, 540.0f);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(rightX, rightY), {0.0f, 1.0f, 0.0f, 1.0f})) << "the child over it";
    const auto [lineX, lineY] = window(600.0f, 302.0f);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(lineX, lineY), kCanvasPaintBlue)) << "the line in reference pixels";
    // Ten reference pixels above the panel: row 295, while the panel begins at row 300.
    const auto [outX, outY] = window(600.0f, 290.0f);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(outX, outY), Color::Black())) << "nothing above the panel";
    // Row 150 lies above the 175 rows where the reference screen begins.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(400, 150), Color::Black())) << "nor in the letterbox";
}

TEST_F(CanvasDrawingPixelTest, APaintingGetsItsGroupsOpacityAndADisabledOneIsNotCalled) {
    OpenWindow(640, 360);
    engine::Object* canvas = AddCanvas();
    // The group sits on the canvas and not on the panel, so the opacity has to be handed down to
    // the painting.
    canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Object* panel = AddPanel(canvas, {960.0f, 540.0f}, {960.0f, 480.0f});
    auto* painting = panel->AddComponent<BoxPainting>();
    Engine().Tick();
    EXPECT_EQ(painting->lastAlpha, 0.5f);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(320, 180), {0.5f, 0.0f, 0.0f, 1.0f}));
    painting->SetEnabled(false);
    Engine().Tick();
    // Still the one call from before, and the pixel is black again, so the old picture does not
    // linger.
    EXPECT_EQ(painting->calls, 1);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(320, 180), Color::Black()));
}

TEST_F(CanvasDrawingPixelTest, AChartOnACanvasIsDrawnWithoutAllocatingOnceItsLabelsExist) {
    OpenWindow(1280, 720);
    BattleTimeline timeline;
    timeline.Begin({{0, {0.6f, 0.6f, 0.6f, 1.0f}}, {1, kCanvasPaintBlue}}, 0.0f, std::vector<int>{5, 1});
    // 200 samples over 50 seconds move one unit from the first side to the second every 50
    // samples, from 5 and 1 to 1 and 5.
    for (int sample = 1; sample <= 200; ++sample) {
        timeline.Offer(250.0f * static_cast<float>(sample), std::vector<int>{5 - sample / 50, 1 + sample / 50});
    }
    engine::Object* canvas = AddCanvas();
    engine::Object* area = AddPanel(canvas, {960.0f, 540.0f}, {640.0f, 220.0f});
    BattleSummaryChart::AttachTo(*area)->SetTimeline(timeline);
    // Keeps capturing out of the measured frames, so that the count is about drawing.
    renderer_->SetCaptureEveryFrame(false);
    // The first frames may create labels and grow buffers; counting starts after them.
    for (int warm = 0; warm < 3; ++warm) Engine().Tick();
    const int rastered = renderer_->Texts().RasterCount();
    // Whole ticks are measured, so an allocation anywhere in the engine's frame fails the test,
    // not just one in the chart.
    const long allocations = allocationcounter::CountAllocations([this] {
        for (int frame = 0; frame < 5; ++frame) Engine().Tick();
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(renderer_->Texts().RasterCount(), rastered);
}

}  // namespace
