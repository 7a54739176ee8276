/*
 * Checks that batching changes how many SDL draw calls a frame takes but not what the frame looks
 * like. DrawBothWays draws one unchanged scene with batching off and then on, keeping pixels and
 * call counts of both, and SameFrame compares the pictures. The scenes go from rows of shape pairs
 * with known overlaps, through a canvas, to a running battle. Two more tests cover the environment
 * switch and a sprite whose texture is replaced while an earlier use of it is still queued.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "common/ManagersContentSetup.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "engine/drawing/IPainter.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "sdl/SdlFixture.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kBatchBackground{0.05f, 0.1f, 0.2f, 1.0f};
// The largest channel difference allowed between a batched and an unbatched frame, of 255.
constexpr int kBatchTolerance = 1;

// A kept frame, one ARGB word a pixel.
struct BatchFrame {
    int width = 0;
    int height = 0;
    // Row by row from the top: pixel (x, y) is at y * width + x. KeepFrame leaves the alpha byte
    // zero.
    std::vector<std::uint32_t> pixels;
};

// Copies the renderer's last capture, which the next Draw replaces, so it has to be called between
// two draws. The renderer must be capturing every frame.
BatchFrame KeepFrame(const engine::SdlRenderer& renderer) {
    BatchFrame frame;
    frame.width = static_cast<int>(renderer.CaptureSize().x);
    frame.height = static_cast<int>(renderer.CaptureSize().y);
    frame.pixels.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color pixel = renderer.CapturedPixel(x, y).value_or(Color{0.0f, 0.0f, 0.0f, 0.0f});
            const auto byte = [](float channel) { return static_cast<std::uint32_t>(std::lround(channel * 255.0f)); };
            frame.pixels.push_back((byte(pixel.r) << 16) | (byte(pixel.g) << 8) | byte(pixel.b));
        }
    }
    return frame;
}

// Same size, every channel within kBatchTolerance, and a picture in it (not one colour).
::testing::AssertionResult SameFrame(const BatchFrame& batched, const BatchFrame& reference) {
    // Equal sizes are what lets the loop below index both frames by the reference's length.
    if (batched.width != reference.width || batched.height != reference.height || reference.pixels.empty()) {
        return ::testing::AssertionFailure() << "frames of " << batched.width << "x" << batched.height << " and "
                                             << reference.width << "x" << reference.height;
    }
    int largest = 0;
    std::size_t differing = 0;
    std::size_t firstAt = 0;
    std::size_t colourful = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        // Counts pixels unlike the first one. At zero the frame is blank, and two blank frames
        // would match without proving anything.
        if (reference.pixels[i] != reference.pixels[0]) ++colourful;
        int difference = 0;
        // Blue, green, then red. 0x102030 against 0x102231 differs by 1 in blue and 2 in green, so
        // the pixel counts as 2, over the tolerance.
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((batched.pixels[i] >> shift) & 0xFFu);
            const int b = static_cast<int>((reference.pixels[i] >> shift) & 0xFFu);
            difference = std::max(difference, std::abs(a - b));
        }
        // The increment runs only for a differing pixel, so firstAt is set once, at the first of
        // them.
        if (difference > 0 && differing++ == 0) firstAt = i;
        largest = std::max(largest, difference);
    }
    if (colourful == 0) return ::testing::AssertionFailure() << "the reference frame is one colour";
    if (largest <= kBatchTolerance) return ::testing::AssertionSuccess();
    const auto width = static_cast<std::size_t>(reference.width);
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << largest << ", the first at ("
                                         << firstAt % width << ", " << firstAt / width << ")";
}

// Pairs of shapes along a row, left to right: a disc, then a second shape of another kind
// to its right. Pairs `pitch` apart; at a pitch of 1 each shape overlaps the one before it.
enum class SecondShape { Ring, Label, Box, Line };

class BatchPairPainting : public engine::Behaviour, public engine::IWorldDrawing {
public:
    static constexpr int kPairs = 10;
    float pitch = 2.0f;
    SecondShape second = SecondShape::Ring;

    static Color FirstColor(int pair) { return {1.0f, 0.2f + 0.06f * static_cast<float>(pair), 0.1f, 1.0f}; }
    // Partly transparent, so what lies under the shape shows through and a changed drawing order
    // changes the pixels.
    static Color SecondColor(int pair) { return {0.1f, 0.9f, 0.3f + 0.05f * static_cast<float>(pair), 0.8f}; }
    float FirstX(int pair) const { return -9.0f + pitch * static_cast<float>(pair); }

    void DrawWorld(engine::IPainter& painter) const override {
        for (int pair = 0; pair < kPairs; ++pair) {
            const float x = FirstX(pair);
            painter.Disc({x, 0.0f}, 0.4f, FirstColor(pair));
            // The disc reaches to x + 0.4 and a ring starts at about x + 0.15, so a pair overlaps
            // itself and its disc must be drawn first. At pitch 2 the next disc starts at x + 1.6,
            // clear of the ring's end near x + 0.85; at pitch 1 it starts at x + 0.6 and lies over
            // the ring.
            const Vector2 at{x + 0.5f, 0.0f};
            switch (second) {
                case SecondShape::Ring: painter.Ring(at, 0.35f, 0.1f, SecondColor(pair)); break;
                case SecondShape::Label: painter.Label("7", at, 0.6f, SecondColor(pair)); break;
                case SecondShape::Box: painter.Box(at, {0.7f, 0.5f}, SecondColor(pair)); break;
                case SecondShape::Line:
                    painter.Line({at.x - 0.35f, -0.3f}, {at.x + 0.35f, 0.3f}, 0.1f, SecondColor(pair));
                    break;
            }
        }
    }
};

struct BatchPairCase {
    // Ends the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    float pitch;
    SecondShape second;
    int batchedCalls;  // the world pass's SDL draw calls when batched
};

class SdlDrawBatchTest : public sdltest::SdlFixture {
protected:
    // Runs after a failed assertion too, and the first reset does nothing in tests that did not
    // start the game. The engine goes before the instances are reset, and both before the
    // fixture's window.
    void TearDown() override {
        game_.reset();
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    // The shipped game on the fixture's folders, `seconds` into the battle of the biggest
    // official map with the AI playing every side, drawn by a renderer of its own.
    engine::SdlRenderer* StartBiggestBattle(int seconds) {
        // Returns null when there is no AI manager or no battle is running after the ticks.
        // Otherwise the renderer belongs to game_, and the pointer is good while game_ keeps it.
        environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario("Scenario12");
        game_ = std::make_unique<engine::Engine>();
        GameScenes::Register(*game_);
        window_->PublishSize(*game_);
        game_->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        AIManager* ai = AIManager::Instance();
        if (ai == nullptr) return nullptr;
        ai->SetPlayerControlledByAI(true);
        const auto inBattle = [] {
            const GameManager* manager = GameManager::Instance();
            const ScenariosManager* scenarios = ScenariosManager::Instance();
            return manager != nullptr && manager->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
                   scenarios->IsBattleRunning();
        };
        // Waits at most 2400 ticks, 40 seconds at 60 a second, then plays on; 20 seconds are 1200
        // ticks. Both loops end early when the state changes, so the check after them covers a
        // battle that did not begin and one that ended too soon.
        for (int frame = 0; frame < 60 * 40 && !inBattle(); ++frame) game_->Tick();
        for (int frame = 0; frame < 60 * seconds && inBattle(); ++frame) game_->Tick();
        if (!inBattle()) return nullptr;
        auto owned = std::make_unique<engine::SdlRenderer>(*window_, engine::Folders::DataPath());
        engine::SdlRenderer* drawer = owned.get();
        drawer->SetCaptureEveryFrame(true);
        game_->SetRenderer(std::move(owned));
        window_->PublishSize(*game_);
        return drawer;
    }

    // The frame drawn with batching off, then on; the draw calls of each.
    void DrawBothWays(engine::SdlRenderer& renderer, const engine::Engine& engine) {
        // The engine isn't ticked between the two draws, so a difference comes from the batching.
        // Pixels and call counts describe the latest Draw and are taken before the next one.
        // Batching is left on.
        renderer.SetBatching(false);
        renderer.Draw(engine);
        unbatched_ = KeepFrame(renderer);
        unbatchedCalls_ = renderer.LastDrawCalls();
        renderer.SetBatching(true);
        renderer.Draw(engine);
        batched_ = KeepFrame(renderer);
        batchedCalls_ = renderer.LastDrawCalls();
    }

    std::unique_ptr<engine::Engine> game_;
    BatchFrame unbatched_;
    BatchFrame batched_;
    engine::SdlRenderer::DrawCalls unbatchedCalls_;
    engine::SdlRenderer::DrawCalls batchedCalls_;
};

class SdlDrawBatchPairTest : public SdlDrawBatchTest, public ::testing::WithParamInterface<BatchPairCase> {};

TEST_P(SdlDrawBatchPairTest, InterleavedTexturesDrawTheSameFrameInFewerCallsWhereTheyDoNotOverlap) {
    const BatchPairCase& pairs = GetParam();
    OpenWindow(400, 200);
    // 20 pixels a unit, the row across the middle of the window.
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kBatchBackground);
    auto* painting = Engine().CreateObject("Pairs")->AddComponent<BatchPairPainting>();
    painting->pitch = pairs.pitch;
    painting->second = pairs.second;
    // An extra frame, so that what is made on first use is ready for both compared ones.
    renderer_->Draw(Engine());
    DrawBothWays(*renderer_, Engine());
    EXPECT_TRUE(SameFrame(batched_, unbatched_));
    EXPECT_EQ(unbatchedCalls_.world, 2 * BatchPairPainting::kPairs);
    EXPECT_EQ(batchedCalls_.world, pairs.batchedCalls);
    // Where a disc overlaps the ring of the pair before it, the disc (drawn later) is on top.
    if (pairs.second == SecondShape::Ring && pairs.pitch < 1.5f) {
        // At pitch 1 the disc of pair 3 is centred at -6, so x is -6.15 and the pixel 200 - 123 =
        // 77. The ring of pair 2, centred at -6.5 with radius 0.35, has its edge there, while pair
        // 3's own ring starts further right.
        const float x = painting->FirstX(3) - 0.15f;
        const int pixelX = static_cast<int>(std::lround(200.0f + x * 20.0f));
        EXPECT_TRUE(sdltest::ColorNear(Pixel(pixelX, 100), BatchPairPainting::FirstColor(3), 0.02f));
    }
}

// Pairs that lie apart can be regrouped: ten discs in one call, then ten second shapes in another.
// Where each shape overlaps the one before, the order has to hold while the kinds alternate, so
// all 20 calls stay.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SdlDrawBatchPairTest,
    ::testing::Values(BatchPairCase{"RingsApart", 2.0f, SecondShape::Ring, 2},
                      BatchPairCase{"RingsOverlapping", 1.0f, SecondShape::Ring, 2 * BatchPairPainting::kPairs},
                      BatchPairCase{"LabelsApart", 2.0f, SecondShape::Label, 2},
                      BatchPairCase{"LabelsOverlapping", 1.0f, SecondShape::Label, 2 * BatchPairPainting::kPairs},
                      BatchPairCase{"BoxesApart", 2.0f, SecondShape::Box, 2},
                      BatchPairCase{"LinesOverlapping", 1.0f, SecondShape::Line, 2 * BatchPairPainting::kPairs}),
    [](const ::testing::TestParamInfo<BatchPairCase>& info) { return std::string(info.param.name); });

// A canvas hook painting a strip of boxes with a disc on each, as charts do.
class BatchStripDrawing : public engine::Behaviour, public engine::ICanvasDrawing {
public:
    void DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const override {
        for (int i = 0; i < 8; ++i) {
            // In the test's strip, 600 wide and centred at 960, the centres start at 700 and stand
            // 60 apart. The boxes leave 10 between them, and each disc lies within its own box and
            // must stay on top of it.
            const Vector2 center{rect.xMin + 40.0f + 60.0f * static_cast<float>(i), rect.yMin + rect.Height() * 0.5f};
            painter.Box(center, {50.0f, 30.0f}, {0.3f, 0.3f, 0.9f, alpha});
            painter.Disc(center, 12.0f, {1.0f, 1.0f, 0.2f, alpha});
        }
    }
};

TEST_F(SdlDrawBatchTest, TheInterfaceIsTheSameFrameBatched) {
    OpenWindow(960, 540);
    engine::Object* canvas = AddCanvas();
    for (int i = 0; i < 6; ++i) {
        // Panels reach 130 to either side of x, leaving 40 between neighbours. The cover runs from
        // x + 60 to x + 140, over its own panel's edge but short of the next panel.
        const float x = 160.0f + 300.0f * static_cast<float>(i);
        engine::Object* panel = AddPanel(canvas, {x, 200.0f}, {260.0f, 120.0f});
        panel->AddComponent<engine::Image>()->SetColor({0.1f, 0.15f, 0.3f, 0.9f});
        engine::Object* title = Engine().CreateObject("Title", panel);
        title->AddComponent<engine::RectTransform>()->Stretch();
        auto* text = title->AddComponent<engine::Text>();
        text->SetText("Panel " + std::to_string(i % 2));
        text->SetColor({1.0f, 0.9f, 0.6f, 1.0f});
        // A disc over the panel's right edge.
        engine::Object* cover = AddPanel(canvas, {x + 100.0f, 240.0f}, {80.0f, 60.0f});
        cover->AddComponent<engine::Image>()->SetSprite("disc");
    }
    engine::Object* strip = AddPanel(canvas, {960.0f, 700.0f}, {600.0f, 100.0f});
    strip->AddComponent<BatchStripDrawing>();
    DrawBothWays(*renderer_, Engine());
    EXPECT_TRUE(SameFrame(batched_, unbatched_));
    // A panel image, a title and a cover for each of the six make 18, and eight boxes with eight
    // discs 16: 34 calls. Batched, there must be fewer than 17.
    EXPECT_EQ(unbatchedCalls_.canvas, 6 * 3 + 16);
    EXPECT_LT(batchedCalls_.canvas, unbatchedCalls_.canvas / 2);
}

TEST_F(SdlDrawBatchTest, ARealBattleFrameIsTheSameBatchedInAFractionOfTheCalls) {
    OpenWindow(960, 540);
    engine::SdlRenderer* drawer = StartBiggestBattle(20);
    ASSERT_NE(drawer, nullptr) << "the battle of Scenario12 runs";
    drawer->Draw(*game_);
    DrawBothWays(*drawer, *game_);
    EXPECT_TRUE(SameFrame(batched_, unbatched_));
    EXPECT_GT(unbatchedCalls_.world, 400) << "the map's nodes, connections and stars";
    // Multiplied instead of divided, so nothing is lost to rounding: of 401 calls, at most 100 may
    // be left.
    EXPECT_LT(batchedCalls_.world * 4, unbatchedCalls_.world);
    EXPECT_GT(batchedCalls_.canvas, 0);
    EXPECT_LT(batchedCalls_.canvas, unbatchedCalls_.canvas);
}

TEST_F(SdlDrawBatchTest, TheEnvironmentTurnsBatchingOff) {
    OpenWindow(100, 100);
    EXPECT_TRUE(renderer_->Batching());
    // The setting takes effect when a renderer is built, so each check builds a new one after the
    // variable is set.
    environment_.Set("CORVANE_DRAW_BATCH", "0");
    EXPECT_FALSE(engine::SdlRenderer(*window_, engine::Folders::DataPath()).Batching());
    environment_.Set("CORVANE_DRAW_BATCH", "1");
    EXPECT_TRUE(engine::SdlRenderer(*window_, engine::Folders::DataPath()).Batching());
}

// A sprite drawn small and then large in one frame is rasterised again, sharper; the small
// copy queued before still draws from the texture it was queued with.
class BatchGrowingSprite : public engine::Behaviour, public engine::IWorldDrawing {
public:
    void DrawWorld(engine::IPainter& painter) const override {
        // One unit is 20 pixels in the test, so the square is 20 pixels wide, then 280. The small
        // one comes first, or the sprite would not have to grow within the frame. The large one
        // starts at x = -3, clear of it.
        painter.Sprite("Test/Square", {-8.0f, 3.0f}, {1.0f, 1.0f}, Color::Green());
        painter.Sprite("Test/Square", {4.0f, 0.0f}, {14.0f, 14.0f}, Color::Red());
    }
};

TEST_F(SdlDrawBatchTest, ASpriteMadeSharperInTheFrameKeepsItsEarlierUse) {
    OpenWindow(400, 200);
    std::filesystem::create_directories(scratch_ / "Images" / "Test");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // renderer reads it. The white fill lets the tint colours show unchanged.
    std::ofstream(scratch_ / "Images" / "Test" / "Square.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"#ffffff\"/></svg>";
    auto owned = std::make_unique<engine::SdlRenderer>(*window_, scratch_.Path());
    engine::SdlRenderer* drawer = owned.get();
    drawer->SetCaptureEveryFrame(true);
    Engine().SetRenderer(std::move(owned));
    // Pixel() reads through renderer_, which would otherwise still point at the replaced renderer.
    renderer_ = drawer;
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, kBatchBackground);
    Engine().CreateObject("Growing")->AddComponent<BatchGrowingSprite>();
    // With batching off the small square would not wait in a queue, and the case under test would
    // not arise.
    ASSERT_TRUE(drawer->Batching());
    drawer->Draw(Engine());
    EXPECT_EQ(drawer->Sprites().RasterCount(), 2);
    // The small square at (-8, 3): pixel (40, 40).
    EXPECT_TRUE(sdltest::ColorNear(Pixel(40, 40), Color::Green()));
    EXPECT_TRUE(sdltest::ColorNear(Pixel(280, 100), Color::Red()));
}

}  // namespace
