/*
 * Draws the battle summary chart offscreen and judges it by counting captured pixels near each
 * side's colour. One test feeds a timeline by hand through Begin, Offer and Finish; the other
 * takes the timeline of a battle that the computer plays. In both, the chart gets the finished
 * timeline first and a single engine tick then draws the frame whose capture is counted. The
 * played battle runs in a second engine, which is torn down before the chart is drawn.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Object.h"
#include "flow/BattleTimelineRecorder.h"
#include "flow/GameManager.h"
#include "flow/InGameEvents.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "sdl/SdlFixture.h"
#include "support/TestOutput.h"
#include "ui/popups/BattleSummaryChart.h"

namespace {

using engine::Color;

// Any two of these differ by at least 0.4 in some channel, far more than the tolerances below, so
// one side's pixels are not counted for another.
constexpr Color kPixelNeutral{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kPixelEnemy{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color kPixelPlayer{0.2f, 0.5f, 1.0f, 1.0f};
// The chart's box on the reference screen: 640 x 220 at (640, 600), so (426.7, 400) to
// (853.3, 546.7) in a 1280 x 720 window.
constexpr engine::UIRect kPixelBox{640.0f, 600.0f, 1280.0f, 820.0f};
// One factor serves both axes, because 1280 x 720 has the shape of the 1920 x 1080 reference
// screen and leaves no letterbox.
constexpr float kWindowScale = 1280.0f / 1920.0f;

// A pixel's place against the box in window pixels: inside it, or clear of it by more than
// the pixel the edges may spill into.
bool InWindowBox(int x, int y, float margin) {
    // A positive margin widens the box on all four sides. With 1.5 the left limit is 426.7 - 1.5 =
    // 425.2, so column 426 still belongs to the box and column 425 lies outside.
    return static_cast<float>(x) >= kPixelBox.xMin * kWindowScale - margin &&
           static_cast<float>(x) <= kPixelBox.xMax * kWindowScale + margin &&
           static_cast<float>(y) >= kPixelBox.yMin * kWindowScale - margin &&
           static_cast<float>(y) <= kPixelBox.yMax * kWindowScale + margin;
}

class BattleSummaryChartPixelTest : public sdltest::SdlFixture {
protected:
    // Panels are placed by centre and size, so kPixelBox becomes 640 x 220 around (960, 710).
    BattleSummaryChart* AddChart(const engine::UIRect& box) {
        engine::Object* canvas = AddCanvas();
        engine::Object* area = AddPanel(canvas, box.Center(), {box.Width(), box.Height()});
        return BattleSummaryChart::AttachTo(*area);
    }

    // How many pixels inside the box are within `tolerance` of the colour.
    int PixelsInBoxOf(const Color& color, float tolerance = 0.04f) const {
        int found = 0;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                if (!InWindowBox(x, y, 0.0f)) continue;
                // A pixel that was not captured has no value and is not counted as found.
                const auto pixel = renderer_->CapturedPixel(x, y);
                if (pixel && sdltest::ColorNear(*pixel, color, tolerance)) ++found;
            }
        }
        return found;
    }
};

TEST_F(BattleSummaryChartPixelTest, EachSideShowsInItsColourInsideTheBoxAndNothingIsDrawnOutsideIt) {
    OpenWindow(1280, 720);
    BattleTimeline timeline;
    // The starting counts follow the order of the sides given here, not their ids: neutral 8,
    // enemy 3, player 3. The samples below keep that order, and each adds up to 14.
    timeline.Begin({{0, kPixelNeutral}, {2, kPixelEnemy}, {1, kPixelPlayer}}, 0.0f, std::vector<int>{8, 3, 3});
    const int counts[][3] = {{6, 5, 3}, {4, 7, 3}, {2, 6, 6}, {0, 3, 11}};
    float ms = 0.0f;
    for (const auto& sample : counts) {
        // The offers are one first interval apart, beginning one interval after the start at 0, so
        // none comes earlier than that spacing.
        ms += BattleTimeline::kFirstIntervalMs;
        timeline.Offer(ms, sample);
    }
    timeline.Finish(61000.0f, std::vector<int>{0, 0, 14});
    BattleSummaryChart* chart = AddChart(kPixelBox);
    chart->SetTimeline(timeline);
    Engine().Tick();
    ASSERT_TRUE(renderer_->HasCapture());

    EXPECT_GT(PixelsInBoxOf(kPixelPlayer), 60) << "the player's line";
    EXPECT_GT(PixelsInBoxOf(kPixelEnemy), 60) << "the enemy's line";
    // The neutral line is fainter: its colour over the dark plot.
    const Color plot = chart->ChartLook().plotColor;
    const float a = chart->ChartLook().neutralAlpha;
    // Blends the line over the plot, which itself lies over black. With a line of 0.6 at alpha 0.5
    // and a plot of 0.1 at alpha 0.8, the result is 0.3 + 0.1 * 0.8 * 0.5 = 0.34.
    const auto over = [&](float line, float back) { return line * a + back * plot.a * (1.0f - a); };
    const Color neutralOnPlot{over(kPixelNeutral.r, plot.r), over(kPixelNeutral.g, plot.g),
                              over(kPixelNeutral.b, plot.b), 1.0f};
    EXPECT_GT(PixelsInBoxOf(neutralOnPlot, 0.06f), 30) << "the neutral line";
    // Over black, the plot shows as its colour times its alpha. The box holds about 62,600 window
    // pixels, so 20000 is roughly a third of it and leaves room for lines and labels.
    EXPECT_GT(PixelsInBoxOf({plot.r * plot.a, plot.g * plot.a, plot.b * plot.a, 1.0f}, 0.02f), 20000)
        << "the dark plot area";

    int outside = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (InWindowBox(x, y, 1.5f)) continue;
            const auto pixel = renderer_->CapturedPixel(x, y);
            // Here a missing pixel counts as a failure, so an incomplete capture cannot pass as an
            // empty surrounding.
            if (!pixel || !sdltest::ColorNear(*pixel, Color::Black(), 0.01f)) ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels drawn outside the chart's box";
}

// An official battle played by the computer for every side until it ends (or for ten minutes
// of battle time, then ended), its chart drawn and kept as chart_summary.png in the build's test output.
TEST_F(BattleSummaryChartPixelTest, TheChartOfAPlayedOfficialBattleShowsEverySide) {
    OpenWindow(1280, 720);
    // Set before the game is built, so that the run keeps its data and configuration in the
    // scratch folder.
    environment_.Set("CORVANE_DATA_HOME", (scratch_ / "data").string());
    environment_.Set("CORVANE_CONFIG_HOME", (scratch_ / "config").string());
    ManagersContentSetup::ResetInstance();
    ScenariosContentSettings::ResetInstance();
    GameScenes::SetStartScenario("Scenario05");
    // Separate from Engine(), which draws the chart later. The game is given the window's size but
    // no renderer here.
    auto game = std::make_unique<engine::Engine>();
    GameScenes::Register(*game);
    window_->PublishSize(*game);
    game->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    AIManager* ai = AIManager::Instance();
    ASSERT_NE(ai, nullptr);
    ai->SetPlayerControlledByAI(true);
    // The managers appear only as scenes load, so each is checked for null on every frame.
    const auto inBattle = [] {
        const GameManager* manager = GameManager::Instance();
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return manager != nullptr && manager->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
               scenarios->IsBattleRunning();
    };
    // At most 2400 frames, 40 seconds at 60 a second, so a game that never reaches its battle
    // fails instead of hanging.
    for (int frame = 0; frame < 60 * 40 && !inBattle(); ++frame) game->Tick();
    ASSERT_TRUE(inBattle());
    const BattleTimelineRecorder* recorder = BattleTimelineRecorder::Find(*game);
    ASSERT_NE(recorder, nullptr) << "the game scene records its battle";
    for (int frame = 0; frame < 60 * 600 && !recorder->Timeline().HasEnded(); ++frame) game->Tick();
    // A battle still running after 36000 frames is ended through the game's own event, and the
    // next tick gives the recorder a frame to close its timeline.
    if (!recorder->Timeline().HasEnded()) InGameEvents::Instance()->NotifyBattleEnded();
    game->Tick();
    ASSERT_TRUE(recorder->Timeline().HasEnded());
    // A copy, because the recorder goes away with the game below while the chart still needs the
    // record.
    const BattleTimeline record = recorder->Timeline();
    ASSERT_GT(record.SampleCount(), 20u);
    EXPECT_GT(record.EndMs(), 10000.0f);
    // The game goes first, so nothing in it is still running when the shared settings are reset
    // for the next test.
    game.reset();
    GameScenes::SetStartScenario({});
    ManagersContentSetup::ResetInstance();
    ScenariosContentSettings::ResetInstance();

    AddChart(kPixelBox)->SetTimeline(record);
    Engine().Tick();
    ASSERT_TRUE(renderer_->HasCapture());
    const std::filesystem::path shot = test_support::TestOutputFolder("chart_pixels") / "chart_summary.png";
    EXPECT_TRUE(renderer_->SaveCapture(shot)) << shot;
    for (std::size_t side = 0; side < record.Sides().size(); ++side) {
        // Parent 0 is the neutral side. Its line is drawn fainter, so its plain colour would not
        // be found in the picture.
        if (record.Sides()[side].parentId == 0) continue;
        EXPECT_GT(PixelsInBoxOf(record.Sides()[side].color, 0.05f), 20) << "side " << record.Sides()[side].parentId;
    }
}

}  // namespace
