/*
 * Renders small scenes through an SDL window and compares the result with positions and colours
 * worked out by hand. Each test opens a window first, builds objects in the engine, and calls Tick
 * to get a frame; after that it samples pixels, counts the world items, saves the capture or reads
 * the recorded draw list. The window size and the camera's orthographic size fix the scale: pixels
 * a unit are the window height divided by twice that size, with world y pointing up and pixel y
 * down. World drawings need a camera, while canvas images are laid out on a 1920 x 1080 reference
 * screen and show without one.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/drawing/Material.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdl/SdlFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr Color kSceneBackground{0.1f, 0.2f, 0.3f, 1.0f};

// A drawing that paints one disc or ring through the painter.
class RoundPainting : public engine::Behaviour, public engine::IWorldDrawing {
public:
    // The fields are read when the frame is drawn, so a test may set them at any time between
    // AddComponent and Tick. Left alone they give a white disc of radius 1 at the origin.
    Vector2 center{};
    float radius = 1.0f;
    float thickness = 0.0f;  // 0: a disc
    Color color = Color::White();

    // Called while the engine draws the world, and const, so painting can't change the component.
    // A negative thickness takes the disc branch too, since only values above zero select the
    // ring.
    void DrawWorld(engine::IPainter& painter) const override {
        if (thickness > 0.0f) {
            painter.Ring(center, radius, thickness, color);
        } else {
            painter.Disc(center, radius, color);
        }
    }
};

// Adds to the SDL fixture the one helper the world tests share. The parameterised suites below
// derive from it to have the same helper, and each adds its own parameter type.
class SdlRendererTest : public sdltest::SdlFixture {
protected:
    // Makes a new parentless object for every call, so the order of calls is the order of age
    // among the images. The component is returned rather than the object because tests go on to
    // disable it or give it a material; the object is still reachable through GetObject, for
    // instance to set a parent.
    engine::Image* AddWorldImage(const Vector3& position, const Vector3& scale, const Color& color,
                                 std::string sprite = {}) {
        engine::Object* object = Engine().CreateObject("Picture");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(scale);
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor(color);
        image->SetSprite(std::move(sprite));
        return image;
    }
};

TEST_F(SdlRendererTest, WithoutACameraTheFrameIsBlackAndTheWorldIsNotDrawn) {
    OpenWindow(320, 200);
    // The box is 100 units wide and sits at the origin, so a frame that drew the world under some
    // default view would very likely show red at the centre pixel.
    AddWorldImage({0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 1.0f}, Color::Red());
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(160, 100), Color::Black()));
    // The count tells an undrawn world from one that was drawn but covered or cleared to black,
    // which the pixel alone can't.
    EXPECT_EQ(renderer_->WorldItemCount(), 0u);
}

struct RoundCase {
    const char* name;
    bool painted;  // through the painter, else a world Image with the built-in sprite
    Color tint;
};

// WithParamInterface supplies GetParam, while the renderer fixture still supplies AddWorldImage
// and the window. The same expectations therefore run for the painter's disc and for the built-in
// sprite.
class SdlRoundShapeTest : public SdlRendererTest, public ::testing::WithParamInterface<RoundCase> {};

// Both routes must give the same 80 pixel radius. The painter takes the radius itself, 2 units,
// whereas the image is scaled by its full width, 4 units.
TEST_P(SdlRoundShapeTest, ADiscIsItsTintInsideAndTheBackgroundBeyondItsRadius) {
    const RoundCase& round = GetParam();
    OpenWindow(400, 400);
    // 40 pixels a unit; the disc of radius 2 at (1, 1) is centred on pixel (240, 160).
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    if (round.painted) {
        auto* painting = Engine().CreateObject("Painting")->AddComponent<RoundPainting>();
        painting->center = {1.0f, 1.0f};
        painting->radius = 2.0f;
        painting->color = round.tint;
    } else {
        AddWorldImage({1.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 1.0f}, round.tint, "disc");
    }
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(240, 160), round.tint));
    // 70 pixels to the right is inside the radius of 80. Going 70 down as well gives a distance of
    // about 99, outside the disc but still within its 160 pixel box, so a sprite drawn as a plain
    // box fails there. 85 to the right is past the edge.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(240 + 70, 160), round.tint));
    // The corner of the disc's box lies outside the disc.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(240 + 70, 160 + 70), kSceneBackground));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(240 + 85, 160), kSceneBackground));
}

// The lambda turns the case's name into the last part of the test name. GoogleTest wants these
// names unique and made of letters, digits and underscores, so a new case needs a name without
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Shapes, SdlRoundShapeTest,
                         ::testing::Values(RoundCase{"ImageRed", false, Color::Red()},
                                           RoundCase{"ImageYellow", false, Color::Yellow()},
                                           RoundCase{"PaintedGreen", true, Color::Green()},
                                           RoundCase{"PaintedMagenta", true, Color::Magenta()}),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

// At 40 pixels a unit the ring's radius is 80 pixels and its band 20 wide. The centre must show
// the background, and the two red samples lie at the radius itself, one to the right and one
// above, so a ring squashed in one direction would miss one of them.
TEST_F(SdlRendererTest, APaintedRingIsHollow) {
    OpenWindow(400, 400);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    auto* painting = Engine().CreateObject("Painting")->AddComponent<RoundPainting>();
    painting->radius = 2.0f;
    painting->thickness = 0.5f;
    painting->color = Color::Red();
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(200, 200), kSceneBackground));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(200 + 80, 200), Color::Red()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(200, 200 - 80), Color::Red()));
}

TEST_F(SdlRendererTest, AWorldImageLandsWhereTheCameraProjectsIt) {
    OpenWindow(640, 480);
    engine::Camera* camera = AddCamera({2.0f, 1.0f, -10.0f}, 4.0f, kSceneBackground);
    const Vector3 position{3.5f, -1.25f, 0.0f};
    AddWorldImage(position, {1.0f, 1.0f, 1.0f}, Color::Green());
    Engine().Tick();
    // The height of 480 over 2 * 4 units gives 60 pixels a unit. The image is 1.5 units right of
    // the camera and 2.25 below it, so it lands at x = 320 + 90 = 410 and y = 240 + 135 = 375. The
    // assertion pins x by hand, so that the camera's own projection isn't the only witness.
    const Vector2 expected = camera->WorldToScreenPoint(position, {640.0f, 480.0f});
    ASSERT_NEAR(expected.x, 320.0f + 1.5f * 60.0f, 0.01f);
    const int x = static_cast<int>(expected.x);
    const int y = static_cast<int>(expected.y);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(x, y), Color::Green()));
    // A unit box at 60 pixels a unit: 25 pixels off the centre is in, 35 is out.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(x + 25, y - 25), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(x + 35, y), kSceneBackground));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(x, y - 35), kSceneBackground));
}

TEST_F(SdlRendererTest, DrawLayersOrderTheWorldAndTheHierarchyOrdersTheRest) {
    OpenWindow(300, 300);
    // At 30 pixels a unit the pairs sit 75 pixels left and right of the centre, and each box is 60
    // pixels wide, so the pairs don't touch. Within a pair the boxes cover each other exactly and
    // the sampled colour names the one drawn last.
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    // Left pair without layers: the later drawn on top. Right pair: the earlier object has
    // the higher layer (on its parent) and stays on top.
    AddWorldImage({-2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Red());
    AddWorldImage({-2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Green());
    engine::Object* raised = Engine().CreateObject("Raised");
    raised->AddComponent<engine::DrawLayer>()->order = 5;
    engine::Image* top = AddWorldImage({2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Red());
    // The layer is on the parent and the image on the child, so the red box stays on top only if
    // the order is taken from an ancestor. Without it the green box, made later, would cover it as
    // on the left.
    top->GetObject().SetParent(raised, true);
    AddWorldImage({2.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Green());
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(150 - 75, 150), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(150 + 75, 150), Color::Red()));
}

// The four images share one place and colour, so pixels couldn't tell them apart; the item count
// can. Only the first is left: the second has an inactive object, the third a disabled component,
// and the fourth moves under a canvas.
TEST_F(SdlRendererTest, InactiveObjectsDisabledImagesAndCanvasSubtreesStayOutOfTheWorld) {
    OpenWindow(200, 200);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    AddWorldImage({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red());
    AddWorldImage({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red())->GetObject().SetActive(false);
    AddWorldImage({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red())->SetEnabled(false);
    engine::Object* canvas = AddCanvas();
    AddWorldImage({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red())->GetObject().SetParent(canvas);
    Engine().Tick();
    EXPECT_EQ(renderer_->WorldItemCount(), 1u);
}

TEST_F(SdlRendererTest, ALineTakesItsMaterialColourAndWidth) {
    OpenWindow(400, 400);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    // The material's colour and the line's own colour differ on purpose: yellow at the samples
    // shows that _LineColor wins over the red. The plain line has no material and must keep its
    // own green.
    engine::Material material("Line");
    material.SetColor("_LineColor", Color::Yellow());
    material.SetFloat("_Alpha", 1.0f);
    auto* line = Engine().CreateObject("Line")->AddComponent<engine::LineRenderer>();
    line->SetPosition(0, {-3.0f, 0.0f, 0.0f});
    line->SetPosition(1, {3.0f, 0.0f, 0.0f});
    line->width = 0.5f;  // 20 pixels
    line->color = Color::Red();
    line->SetMaterial(&material);
    auto* plain = Engine().CreateObject("Plain")->AddComponent<engine::LineRenderer>();
    plain->SetPosition(0, {0.0f, 2.0f, 0.0f});
    plain->SetPosition(1, {0.0f, 4.0f, 0.0f});
    plain->width = 0.25f;
    plain->color = Color::Green();
    Engine().Tick();
    // The first line runs from x = 80 to 320 and reaches 10 pixels to either side of y = 200, so 7
    // off the middle is in and 14 is out. The plain line is 10 pixels wide and upright, from y =
    // 120 up to 40; the sample at y = 80 is its midpoint, and 10 pixels to the side is past its
    // half width of 5.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(200, 200), Color::Yellow()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100, 200 + 7), Color::Yellow()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100, 200 + 14), kSceneBackground));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(200, 200 - 120), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(210, 200 - 120), kSceneBackground));
}

TEST_F(SdlRendererTest, AMaterialBackgroundColourReplacesTheImageTint) {
    OpenWindow(200, 200);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    engine::Material material("Panel");
    material.SetColor("_BackgroundColor", Color::Green());
    // The red tint is there to lose: green at the centre proves the material's colour takes its
    // place, where multiplying the two would give black.
    AddWorldImage({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Red())->SetMaterial(&material);
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100, 100), Color::Green()));
}

TEST_F(SdlRendererTest, AMissingSpriteIsLoggedOnceAndDrawnAsABox) {
    OpenWindow(200, 200);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    // The capture has to exist before the first Tick, since that is the frame which meets the
    // missing sprite and logs it. The second Tick asks for the same sprite again and must add no
    // line.
    engine::LogCapture log;
    AddWorldImage({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Red(), "Nowhere/Nothing");
    Engine().Tick();
    Engine().Tick();
    EXPECT_EQ(log.Count("Nowhere/Nothing"), 1);
    // A box, corners included.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(100 + 18, 100 + 18), Color::Red()));
}

// One window size with the places to sample in it. The expected pixels are written out by hand
// instead of being computed with the canvas code, so an error in the scaling can't hide in both.
struct CanvasPlacementCase {
    const char* name;
    int width;
    int height;
    Vector2 panelCenter;  // expected window pixel of the reference (960, 540)
    Vector2 inside;       // a window pixel on the full-screen panel
    Vector2 letterbox;    // a window pixel outside the reference screen (none: x < 0)
};

class SdlCanvasPlacementTest : public SdlRendererTest, public ::testing::WithParamInterface<CanvasPlacementCase> {};

// The scale is the smaller of width / 1920 and height / 1080, and what the window has left over is
// split evenly on both sides.
TEST_P(SdlCanvasPlacementTest, TheReferenceScreenIsScaledUniformlyAndLetterboxed) {
    const CanvasPlacementCase& placement = GetParam();
    OpenWindow(placement.width, placement.height);
    engine::Object* canvas = AddCanvas();
    engine::Object* screen = Engine().CreateObject("Screen", canvas);
    screen->AddComponent<engine::RectTransform>()->Stretch();
    screen->AddComponent<engine::Image>()->SetColor(Color::Green());
    AddPanel(canvas, {960.0f, 540.0f}, {40.0f, 40.0f})->AddComponent<engine::Image>()->SetColor(Color::Red());
    // Content scrolled past the reference screen's edges stays out of the letterbox.
    AddPanel(canvas, {960.0f, -500.0f}, {200.0f, 1000.0f})->AddComponent<engine::Image>()->SetColor(Color::Magenta());
    AddPanel(canvas, {-500.0f, 540.0f}, {1000.0f, 200.0f})->AddComponent<engine::Image>()->SetColor(Color::Magenta());
    Engine().Tick();
    const auto cx = static_cast<int>(placement.panelCenter.x);
    const auto cy = static_cast<int>(placement.panelCenter.y);
    EXPECT_TRUE(sdltest::ColorNear(Pixel(cx, cy), Color::Red()));
    // The red panel is 40 reference units wide, at most about 27 pixels at the largest scale used
    // here, 2/3. 30 pixels from its centre is therefore outside it and on the green screen.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(cx + 30, cy), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(static_cast<int>(placement.inside.x), static_cast<int>(placement.inside.y)),
                                   Color::Green()));
    // A window of the reference's own 16:9 shape, such as 1280 x 720, has no letterbox, and its
    // case says so with a negative x.
    if (placement.letterbox.x >= 0.0f) {
        EXPECT_TRUE(sdltest::ColorNear(
            Pixel(static_cast<int>(placement.letterbox.x), static_cast<int>(placement.letterbox.y)), Color::Black()));
    }
    // The pointer hits what is drawn where it points.
    const Vector2 reference = engine::Canvas::ScreenToReference(
        placement.panelCenter, {static_cast<float>(placement.width), static_cast<float>(placement.height)});
    EXPECT_NEAR(reference.x, 960.0f, 1.0f);
    EXPECT_NEAR(reference.y, 540.0f, 1.0f);
}

// For the tall window the scale is 600 / 1920 = 0.3125: the reference is 337.5 pixels high and
// starts at y = (900 - 337.5) / 2 = 281.25. So y = 300 is just inside it and y = 100 is in the
// letterbox.
INSTANTIATE_TEST_SUITE_P(
    Windows, SdlCanvasPlacementTest,
    ::testing::Values(
        CanvasPlacementCase{"Wide1280x720", 1280, 720, {640.0f, 360.0f}, {5.0f, 5.0f}, {-1.0f, -1.0f}},
        // 1000 / 1920 scale: the reference is 562.5 pixels tall, from y = 218.75.
        CanvasPlacementCase{"Square1000", 1000, 1000, {500.0f, 500.0f}, {500.0f, 225.0f}, {500.0f, 210.0f}},
        CanvasPlacementCase{"Tall600x900", 600, 900, {300.0f, 450.0f}, {300.0f, 300.0f}, {300.0f, 100.0f}},
        // 480 / 1080 scale: the reference is 853.3 pixels wide, from x = 173.3.
        CanvasPlacementCase{"Wider1200x480", 1200, 480, {600.0f, 240.0f}, {180.0f, 240.0f}, {165.0f, 240.0f}}),
    [](const ::testing::TestParamInfo<CanvasPlacementCase>& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, CanvasesDrawBySortingOrderThenAge) {
    OpenWindow(192, 108);
    const struct {
        int order;
        Color color;
    } layers[] = {{3, Color::Red()}, {1, Color::Green()}, {3, Color::Yellow()}, {-2, Color::Magenta()}};
    // Every panel fills its canvas, so only the topmost one shows. Magenta is made last but has
    // the lowest order, and red shares the highest order but is older, so yellow wins only if
    // order is compared first and age second.
    for (const auto& layer : layers) {
        engine::Object* canvas = AddCanvas(layer.order);
        engine::Object* panel = Engine().CreateObject("Fill", canvas);
        panel->AddComponent<engine::RectTransform>()->Stretch();
        panel->AddComponent<engine::Image>()->SetColor(layer.color);
    }
    Engine().Tick();
    // Of the two at order 3 the later made is on top.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(96, 54), Color::Yellow()));
}

TEST_F(SdlRendererTest, GroupAlphaAndFillAmountShapeCanvasImages) {
    OpenWindow(1920, 1080);
    engine::Object* canvas = AddCanvas();
    engine::Object* hidden = AddPanel(canvas, {300.0f, 300.0f}, {200.0f, 200.0f});
    // The group is on the parent and the red image on its child, so the child vanishes only if
    // alpha is passed down the hierarchy. The second group sits on the same object as its image
    // and must apply there too.
    hidden->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    AddPanel(hidden, {100.0f, 100.0f}, {200.0f, 200.0f})->AddComponent<engine::Image>()->SetColor(Color::Red());
    engine::Object* half = AddPanel(canvas, {1000.0f, 300.0f}, {200.0f, 200.0f});
    half->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    half->AddComponent<engine::Image>()->SetColor(Color::White());
    auto* bar = AddPanel(canvas, {1000.0f, 800.0f}, {400.0f, 50.0f})->AddComponent<engine::Image>();
    bar->SetColor(Color::Green());
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    Engine().Tick();
    EXPECT_TRUE(sdltest::ColorNear(Pixel(300, 300), Color::Black()));
    // White at half alpha over black comes to 127.5 in eight bits, which no pixel can hold
    // exactly, so the check has a tolerance of its own.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(1000, 300), Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.03f));
    // The bar spans x 800..1200; a quarter of it is filled.
    EXPECT_TRUE(sdltest::ColorNear(Pixel(810, 800), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(890, 800), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(910, 800), Color::Black()));
}

TEST_F(SdlRendererTest, TheKeptFrameIsWrittenAsAPngOfTheWindowSize) {
    OpenWindow(333, 222);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kSceneBackground);
    AddWorldImage({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, Color::Red());
    Engine().Tick();
    const std::filesystem::path file = scratch_ / "frame.png";
    ASSERT_TRUE(renderer_->SaveCapture(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 333);
    EXPECT_EQ(loaded->h, 222);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    // The pitch is the length of a row in bytes and may include padding, so the row is found by
    // byte arithmetic and only then read as 32-bit pixels. Row 111 and column 166 are the middle
    // of 333 x 222.
    const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + 111 * converted->pitch;
    const std::uint32_t center = reinterpret_cast<const std::uint32_t*>(row)[166];
    SDL_FreeSurface(converted);
    // In ARGB8888 red is bits 16 to 23 and green bits 8 to 15. The pixel was copied out before the
    // surface was freed, so reading it here is valid.
    EXPECT_GE((center >> 16) & 0xFFu, 240u);
    EXPECT_LE((center >> 8) & 0xFFu, 15u);
}

TEST_F(SdlRendererTest, WithoutAKeptFrameNothingIsWritten) {
    OpenWindow(100, 100);
    // Must come before the Tick, or that frame would be kept and the save would succeed.
    // CaptureNextFrame then asks for a single frame, which exists only after another Tick.
    renderer_->SetCaptureEveryFrame(false);
    Engine().Tick();
    EXPECT_FALSE(renderer_->HasCapture());
    EXPECT_FALSE(renderer_->SaveCapture(scratch_ / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "none.png"));
    renderer_->CaptureNextFrame();
    Engine().Tick();
    EXPECT_TRUE(renderer_->SaveCapture(scratch_ / "one.png"));
}

}  // namespace

namespace {

// The window paints the very list a renderer without a window records for its size, so what
// a test reads from the headless list is what the player sees.
TEST_F(SdlRendererTest, TheWindowPaintsTheListARendererWithoutAWindowRecords) {
    OpenWindow(640, 360);
    engine::Object* eye = Engine().CreateObject("Camera");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    AddWorldImage({1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 1.0f}, Color::Red(), "missing");
    Engine().CreateObject("Ring")->AddComponent<RoundPainting>()->thickness = 0.2f;
    engine::Object* canvas = AddCanvas();
    AddPanel(canvas, {300.0f, 200.0f}, {100.0f, 40.0f})->AddComponent<engine::Text>()->SetText("Resume");
    AddPanel(canvas, {900.0f, 600.0f}, {300.0f, 80.0f})->AddComponent<engine::Image>()->SetColor(Color::Green());
    Engine().Tick();

    // The headless renderer is given the window's size because canvas scaling and the world's
    // projection depend on it. It draws the engine directly, without another Tick, so both lists
    // describe the same state of the scene.
    engine::HeadlessRenderer headless;
    headless.SetRecording(true);
    headless.SetScreenSize(window_->Size());
    headless.Draw(Engine());
    const engine::DrawList& painted = renderer_->LastDrawList();
    const engine::DrawList& recorded = headless.LastDrawList();
    // An assertion rather than an expectation, because the loop below uses one index for both
    // lists. The check for more than 6 commands keeps two nearly empty lists from passing as
    // equal.
    ASSERT_EQ(painted.Size(), recorded.Size());
    EXPECT_EQ(painted.CanvasStart(), recorded.CanvasStart());
    EXPECT_GT(painted.Size(), 6u);
    for (std::size_t i = 0; i < painted.Size(); ++i) {
        const engine::DrawCommand& a = painted.Commands()[i];
        const engine::DrawCommand& b = recorded.Commands()[i];
        EXPECT_EQ(a.op, b.op) << i;
        EXPECT_EQ(a.object, b.object) << i;
        EXPECT_EQ(painted.Text(a), recorded.Text(b)) << i;
        EXPECT_EQ(a.point, b.point) << i;
        EXPECT_EQ(a.size, b.size) << i;
        EXPECT_EQ(a.rect.x, b.rect.x) << i;
        EXPECT_EQ(a.rect.width, b.rect.width) << i;
        EXPECT_EQ(a.pixels, b.pixels) << i;
    }
}

}  // namespace
