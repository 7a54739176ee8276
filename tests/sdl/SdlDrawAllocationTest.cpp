/*
 * Checks that drawing settles into a steady state, where a frame makes no heap allocation and no
 * new text picture. The tests build a scene, draw it until its caches are filled, and then count
 * allocations over further frames with the capture switched off. They cover a synthetic scene, a
 * real battle and a clock whose text keeps changing. The last test needs the capture instead: it
 * compares text drawn from separate glyphs with the same text drawn whole.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "common/ManagersContentSetup.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "sdl/SdlFixture.h"
#include "simulation/MapManager.h"
#include "support/AllocationCounter.h"
#include "ui/battle/TopPanelUIView.h"

namespace {

// Paints a little of everything the painter offers.
class EverythingPainting : public engine::Behaviour, public engine::IWorldDrawing {
public:
    // Makes the same calls with the same arguments on each draw, so after the first frames nothing
    // in it is new to the renderer.
    void DrawWorld(engine::IPainter& painter) const override {
        painter.Disc({1.0f, 1.0f}, 0.5f, engine::Color::Red());
        painter.Ring({1.0f, 1.0f}, 0.8f, 0.1f, engine::Color::Green());
        painter.Line({-2.0f, 0.0f}, {2.0f, 1.0f}, 0.05f, engine::Color::White());
        painter.Sprite("ring", {-1.0f, -1.0f}, {1.0f, 1.0f}, engine::Color::Yellow());
        painter.Sprite("Nowhere/Nothing", {-2.0f, -1.0f}, {1.0f, 1.0f}, engine::Color::Yellow());
        painter.Label("Węzeł 7", {0.0f, -2.0f}, 0.4f, engine::Color::White());
    }
};

class SdlDrawAllocationTest : public sdltest::SdlFixture {};

TEST_F(SdlDrawAllocationTest, ASteadySceneIsDrawnWithoutAllocating) {
    OpenWindow(800, 450);
    AddCamera({0.0f, 0.0f, -10.0f}, 5.0f, engine::Color::Black());
    engine::Object* layered = Engine().CreateObject("Layered");
    // Nodes with an even number become children of this object, so half of the nodes are drawn
    // under a layer order and half without one.
    layered->AddComponent<engine::DrawLayer>()->order = 2;
    for (int i = 0; i < 20; ++i) {
        engine::Object* node = Engine().CreateObject("Node", i % 2 == 0 ? layered : nullptr);
        // Lays the nodes out in rows of five: number 7 lands at x = 7 % 5 - 2 = 0 and y = 7 / 5 -
        // 2 = -1.
        node->GetTransform().SetPosition({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, 0.0f});
        node->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
        node->AddComponent<engine::Image>()->SetSprite("disc");
        node->AddComponent<engine::Text>()->SetText("Ą" + std::to_string(i));
        auto* line = node->AddComponent<engine::LineRenderer>();
        line->SetPosition(1, {3.0f, 3.0f, 0.0f});
    }
    Engine().CreateObject("Painting")->AddComponent<EverythingPainting>();
    engine::Object* canvas = AddCanvas();
    canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.8f;
    for (int i = 0; i < 6; ++i) {
        engine::Object* panel = AddPanel(canvas, {200.0f + 250.0f * static_cast<float>(i), 900.0f}, {200.0f, 100.0f});
        panel->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.2f, 1.0f});
        auto* bar = panel->AddComponent<engine::Text>();
        bar->SetText("Żółw " + std::to_string(i));
    }
    // The fixture turns the capture on; reading the pixels back is not part of what is measured
    // here.
    renderer_->SetCaptureEveryFrame(false);
    // The first draws may allocate, as they load sprites, raster texts and grow buffers; only the
    // frames after them have to be free of allocations.
    for (int warm = 0; warm < 3; ++warm) renderer_->Draw(Engine());
    const std::size_t items = renderer_->WorldItemCount();
    // Each of the 20 nodes gives an image, a text and a line, and the painting object counts as
    // one item, 61 in all. The panels on the canvas are not world items.
    EXPECT_EQ(items, 20u * 3u + 1u);
    const long allocations = allocationcounter::CountAllocations([this] {
        for (int frame = 0; frame < 5; ++frame) renderer_->Draw(Engine());
    });
    EXPECT_EQ(allocations, 0);
    // An unchanged item count shows that the measured frames drew the full scene and were not
    // cheap because something had dropped out.
    EXPECT_EQ(renderer_->WorldItemCount(), items);
}

// The shipped game on the fixture's folders, in the battle of the biggest official map with
// the AI playing every side, drawn with the game scene's camera, star field and HUD.
TEST_F(SdlDrawAllocationTest, AFrameOfARealBattleIsDrawnWithoutAllocatingOnceItsLabelsExist) {
    OpenWindow(1280, 720);
    // The game's data and configuration folders are moved into the scratch folder before its
    // content singletons are reset and the game is loaded, so a run does not depend on files left
    // by an earlier one.
    environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
    environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
    ManagersContentSetup::ResetInstance();
    ScenariosContentSettings::ResetInstance();
    GameScenes::SetStartScenario("Scenario12");
    // A second engine, separate from the fixture's, which has its own renderer; the two share only
    // the window.
    auto game = std::make_unique<engine::Engine>();
    GameScenes::Register(*game);
    window_->PublishSize(*game);
    game->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    AIManager* ai = AIManager::Instance();
    ASSERT_NE(ai, nullptr);
    ai->SetPlayerControlledByAI(true);
    // The managers may not exist yet while scenes are loading, so each is tested for null before
    // it is asked anything.
    const auto inBattle = [] {
        const GameManager* manager = GameManager::Instance();
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return manager != nullptr && manager->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
               scenarios->IsBattleRunning();
    };
    // Waits for at most 2400 ticks and stops as soon as the battle runs; the assertion after it
    // tells success from running out of ticks.
    for (int frame = 0; frame < 60 * 40 && !inBattle(); ++frame) game->Tick();
    ASSERT_TRUE(inBattle());
    // Into the battle, with the sides at work, before the frame is drawn.
    for (int frame = 0; frame < 60 * 10; ++frame) game->Tick();
    ASSERT_TRUE(inBattle());
    // The engine takes ownership of the renderer, so the plain pointer is kept for the calls below
    // and is valid only as long as the game lives.
    auto owned = std::make_unique<engine::SdlRenderer>(*window_, engine::Folders::DataPath());
    engine::SdlRenderer* drawer = owned.get();
    game->SetRenderer(std::move(owned));
    window_->PublishSize(*game);
    for (int warm = 0; warm < 3; ++warm) drawer->Draw(*game);
    const std::size_t items = drawer->WorldItemCount();
    const MapManager* map = MapManager::Instance();
    ASSERT_NE(map, nullptr);
    // Strictly more than the nodes and connections together, since other things are drawn as well.
    EXPECT_GT(items, map->MapNodesCollection().Size() + map->MapConnectionsCollection().Size())
        << "the map's nodes and connections are drawn";
    const int rastered = drawer->Texts().RasterCount();
    EXPECT_GT(rastered, 0) << "the HUD and the nodes have labels";
    const long allocations = allocationcounter::CountAllocations([&] {
        for (int frame = 0; frame < 5; ++frame) drawer->Draw(*game);
    });
    EXPECT_EQ(allocations, 0);
    // The labels present after the warm-up must be enough: a steady raster count means no text
    // picture was made again.
    EXPECT_EQ(drawer->Texts().RasterCount(), rastered);
    EXPECT_EQ(drawer->WorldItemCount(), items);
    // The engine goes first, while the window its renderer draws to is still open and before the
    // content singletons are reset. The start scenario and the singletons outlive this test, so
    // they are put back for the next one.
    game.reset();
    GameScenes::SetStartScenario({});
    ManagersContentSetup::ResetInstance();
    ScenariosContentSettings::ResetInstance();
}

}  // namespace

namespace {

class SdlGlyphClockTest : public sdltest::SdlFixture {};

// A clock on a canvas that shows a new time every frame, as the battle's top panel does: once
// its digits have been drawn, a new time is drawn from kept glyphs, with no new picture and no
// allocation.
TEST_F(SdlGlyphClockTest, AClockThatChangesEveryFrameIsDrawnWithoutAllocating) {
    OpenWindow(1280, 720);
    engine::Object* canvas = AddCanvas();
    engine::Object* panel = AddPanel(canvas, {960.0f, 60.0f}, {400.0f, 80.0f});
    auto* clock = panel->AddComponent<engine::Text>();
    clock->SetFontSize(64.0f);
    auto* view = panel->AddComponent<TopPanelUIView>();
    view->timeCounterText = clock;
    renderer_->SetCaptureEveryFrame(false);
    // The text changes before each draw, so a cache keyed by the whole string would get a new
    // entry for each new time.
    const auto show = [&](int frame) {
        view->SetTime(static_cast<float>(frame) * 17.0f);
        renderer_->Draw(Engine());
    };
    // Every digit and the colon once.
    for (int frame = 0; frame < 600; ++frame) show(frame);
    const int labels = renderer_->Texts().RasterCount();
    const int glyphs = renderer_->Texts().GlyphRasterCount();
    // Without this, the equal glyph counts below would also hold if the clock were never drawn
    // from glyphs.
    EXPECT_GT(glyphs, 0);
    const long allocations = allocationcounter::CountAllocations([&] {
        for (int frame = 600; frame < 660; ++frame) show(frame);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(renderer_->Texts().RasterCount(), labels) << "no picture of a whole time";
    EXPECT_EQ(renderer_->Texts().GlyphRasterCount(), glyphs);
}

}  // namespace

namespace {

class SdlGlyphLabelPixelsTest : public sdltest::SdlFixture,
                                public testing::WithParamInterface<std::pair<const char*, float>> {};

// A clock or a count drawn from kept glyphs is the picture of the whole text, pixel for pixel:
// the glyphs sit where the font's own layout puts them.
TEST_P(SdlGlyphLabelPixelsTest, GlyphsDrawTheSamePictureAsTheWholeText) {
    OpenWindow(1280, 720);
    engine::Object* canvas = AddCanvas();
    engine::Object* panel = AddPanel(canvas, {700.0f, 80.0f}, {600.0f, 120.0f});
    auto* text = panel->AddComponent<engine::Text>();
    text->SetText(GetParam().first);
    text->SetFontSize(GetParam().second);
    // Draws one frame and copies a fixed region of 560 x 120 pixels that takes in the whole panel
    // with some margin, so a glyph placed slightly outside would still be noticed. It relies on
    // the capture the fixture has switched on.
    const auto capture = [&] {
        renderer_->Draw(Engine());
        std::vector<engine::Color> pixels;
        for (int y = 0; y < 120; ++y) {
            for (int x = 200; x < 760; ++x) pixels.push_back(renderer_->CapturedPixel(x, y).value_or(engine::Color{}));
        }
        return pixels;
    };
    // The order is important: this picture is taken before the text is switched to glyphs, and the
    // second one after it, with nothing else changed.
    const std::vector<engine::Color> whole = capture();
    text->SetDrawnFromGlyphs(true);
    const std::vector<engine::Color> glyphs = capture();
    int differing = 0;
    int lit = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // The colours are compared exactly, without a tolerance, so even a shift of a glyph by
        // part of a pixel shows up at its blended edges.
        differing += whole[i] == glyphs[i] ? 0 : 1;
        // Counts bright pixels in the first picture, because two blank pictures would also be
        // equal.
        lit += whole[i].r > 0.5f ? 1 : 0;
    }
    EXPECT_GT(lit, 100) << "the text is drawn";
    EXPECT_EQ(differing, 0);
}

// The samples mix digits, colons, signs, spaces and a percent sign at different font sizes, so the
// spacing is tried with glyphs of unequal width.
INSTANTIATE_TEST_SUITE_P(Clocks, SdlGlyphLabelPixelsTest,
                         testing::Values(std::pair<const char*, float>{"00:16:800", 64.0f},
                                         std::pair<const char*, float>{"12:59:017", 40.0f},
                                         std::pair<const char*, float>{"+1 234.50 / 99%", 52.0f}));

}  // namespace
