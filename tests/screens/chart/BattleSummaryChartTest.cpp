/*
 * Checks how BattleSummaryChart turns a BattleTimeline into draw calls and labels. A short
 * hand-made timeline goes to a chart, the chart draws into a RecordingPainter, and the recorded
 * calls are compared with the plot rectangle the chart itself reports. Screen y grows downward, so
 * the top of the plot is yMin and its baseline yMax. The geometry is checked over several boxes,
 * while colours, opacity, labels, an empty record and a theme read again have tests of their own.
 */
#include "ui/popups/BattleSummaryChart.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/UILayoutFiles.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "support/RecordingPainter.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"

namespace {

using engine::Color;
using engine::UIRect;
using engine::Vector2;

// Lines are found by exact colour, so these three must stay different from each other and must
// reach the painter unchanged from the timeline.
constexpr Color kChartNeutral{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kChartEnemy{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color kChartPlayer{0.2f, 0.5f, 1.0f, 1.0f};
constexpr float kChartTolerance = 0.01f;

// A battle resumed at 2:00 and won at 2:05: the neutral side is taken over, the enemy grows
// and falls, the player ends with all ten nodes.
BattleTimeline HandMadeTimeline() {
    // Each sample shares out the same ten nodes (6+2+2, 4+3+3, 2+5+3, 0+4+6, 0+0+10), in the order
    // of the sides given to Begin: neutral, enemy, player.
    BattleTimeline timeline;
    timeline.Begin({{0, kChartNeutral}, {2, kChartEnemy}, {1, kChartPlayer}}, 120000.0f, std::vector<int>{6, 2, 2});
    // The offers lie 250 ms apart and all are kept, so Begin, three offers and Finish make the
    // five samples the tests rely on.
    timeline.Offer(120250.0f, std::vector<int>{4, 3, 3});
    timeline.Offer(120500.0f, std::vector<int>{2, 5, 3});
    timeline.Offer(120750.0f, std::vector<int>{0, 4, 6});
    // The last step is 4250 ms against 250 ms for the others. That tells a time axis from one
    // spaced by sample number: the third sample belongs at a tenth of the width, not in the
    // middle.
    timeline.Finish(125000.0f, std::vector<int>{0, 0, 10});
    return timeline;
}

// A canvas with the chart's area placed at `box` on the reference screen.
class ChartOnCanvas {
public:
    explicit ChartOnCanvas(const UIRect& box) {
        engine::Object* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        area = engine.CreateObject("SummaryChart", canvas);
        auto* rect = area->AddComponent<engine::RectTransform>();
        // With both anchors on one point sizeDelta is the whole size, not an addition to the
        // parent's. For the box 640..1280 by 600..820 the position is (960, 710) and the size 640
        // by 220.
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = box.Center();
        rect->sizeDelta = {box.Width(), box.Height()};
        chart = BattleSummaryChart::AttachTo(*area);
        chart->SetTimeline(HandMadeTimeline());
    }

    UIRect Box() const { return area->GetComponent<engine::RectTransform>()->ScreenRect(); }
    UIRect Plot() const { return chart->PlotArea(Box()); }
    RecordingPainter Paint(float alpha = 1.0f) const {
        RecordingPainter painter;
        chart->DrawCanvas(painter, Box(), alpha);
        return painter;
    }
    static UIRect LabelRect(const engine::Text* text) {
        return text->GetObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }

    engine::Engine engine;
    engine::Object* area = nullptr;
    BattleSummaryChart* chart = nullptr;
};

// The lines drawn in a colour, in drawing order.
std::vector<RecordingPainter::Call> LinesIn(const RecordingPainter& painter, const Color& color) {
    // Colours are compared with their alpha. A side drawn fainter is found only when the caller
    // asks for the faded colour, as the colour test does for the neutral side.
    std::vector<RecordingPainter::Call> lines;
    for (const auto& call : painter.calls) {
        if (call.kind == RecordingPainter::Kind::Line && call.color == color) lines.push_back(call);
    }
    return lines;
}

bool Inside(const UIRect& rect, const Vector2& point) {
    return point.x >= rect.xMin - kChartTolerance && point.x <= rect.xMax + kChartTolerance &&
           point.y >= rect.yMin - kChartTolerance && point.y <= rect.yMax + kChartTolerance;
}

struct ChartBoxCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    UIRect box;
};

class BattleSummaryChartBoxTest : public ::testing::TestWithParam<ChartBoxCase> {};

TEST_P(BattleSummaryChartBoxTest, EverythingIsDrawnInsideTheBoxAndThePlotSpansIt) {
    ChartOnCanvas chart(GetParam().box);
    const UIRect box = chart.Box();
    const UIRect plot = chart.Plot();
    ASSERT_NEAR(box.xMin, GetParam().box.xMin, kChartTolerance);
    ASSERT_NEAR(box.Width(), GetParam().box.Width(), kChartTolerance);
    EXPECT_TRUE(Inside(box, {plot.xMin, plot.yMin}) && Inside(box, {plot.xMax, plot.yMax}));
    EXPECT_GT(plot.Width(), box.Width() * 0.75f) << "the margins leave most of the box to the plot";
    const RecordingPainter painter = chart.Paint();
    ASSERT_FALSE(painter.calls.empty());
    for (const auto& call : painter.calls) {
        switch (call.kind) {
            case RecordingPainter::Kind::Line:
                // A line is recorded as its start in `center` and its end in `to`.
                EXPECT_TRUE(Inside(plot, call.center) && Inside(plot, call.to)) << "lines stay on the plot";
                break;
            case RecordingPainter::Kind::Box:
                // For a box `size` is the width and `extra` the height. Any box drawn is expected
                // to be as large as the plot.
                EXPECT_NEAR(call.center.x, plot.Center().x, kChartTolerance);
                EXPECT_NEAR(call.size, plot.Width(), kChartTolerance);
                EXPECT_NEAR(call.extra, plot.Height(), kChartTolerance);
                break;
            default:
                // Only the middle of a mark has to be on the plot. The enemy's end mark sits on
                // the baseline because its last count is 0, so its lower part hangs below the plot
                // and is held to the box instead.
                EXPECT_TRUE(Inside(plot, call.center)) << "marks stay on the plot";
                EXPECT_LE(call.center.y + call.size, box.yMax);
                break;
        }
    }
    for (const engine::Text* label :
         {chart.chart->largestCountText, chart.chart->startTimeText, chart.chart->endTimeText}) {
        // A label's text is a line of its font size, centred on its rectangle's height and
        // aligned to one of its sides.
        const UIRect rect = ChartOnCanvas::LabelRect(label);
        const float halfLine = label->FontSize() * 0.5f;
        EXPECT_TRUE(Inside(box, {rect.xMin, rect.Center().y - halfLine})) << label->GetText();
        EXPECT_TRUE(Inside(box, {rect.xMax, rect.Center().y + halfLine})) << label->GetText();
    }
}

TEST_P(BattleSummaryChartBoxTest, TimeRunsAcrossThePlotAndTheLargestCountIsAtItsTop) {
    ChartOnCanvas chart(GetParam().box);
    const UIRect plot = chart.Plot();
    const std::vector<RecordingPainter::Call> player = LinesIn(chart.Paint(), kChartPlayer);
    // Segment n runs from sample n to sample n + 1, so front() starts at the first sample,
    // player[2] starts at the third and back() ends at the last.
    ASSERT_EQ(player.size(), 4u) << "five samples, four segments";
    EXPECT_NEAR(player.front().center.x, plot.xMin, kChartTolerance) << "the first sample at the left";
    EXPECT_NEAR(player.back().to.x, plot.xMax, kChartTolerance) << "the end at the right";
    EXPECT_NEAR(player.back().to.y, plot.yMin, kChartTolerance) << "10 nodes, the largest count, at the top";
    // 2 of 10 nodes at the start: a fifth of the way up.
    EXPECT_NEAR(player.front().center.y, plot.yMax - plot.Height() * 0.2f, kChartTolerance);
    // The third sample (120.5 s) lies a tenth of the way along the 5 s of the record.
    EXPECT_NEAR(player[2].center.x, plot.xMin + plot.Width() * 0.1f, kChartTolerance);
    const std::vector<RecordingPainter::Call> enemy = LinesIn(chart.Paint(), kChartEnemy);
    ASSERT_EQ(enemy.size(), 4u);
    EXPECT_NEAR(enemy.back().to.y, plot.yMax, kChartTolerance) << "no nodes: on the baseline";
    for (std::size_t segment = 1; segment < player.size(); ++segment) {
        EXPECT_NEAR(player[segment].center.x, player[segment - 1].to.x, kChartTolerance) << "one connected line";
        EXPECT_GT(player[segment].to.x, player[segment].center.x) << "time runs to the right";
    }
}

// The boxes are 640 by 220, 1700 by 400 and 340 by 140, so margins of a fixed size take a very
// different share of each.
INSTANTIATE_TEST_SUITE_P(Boxes, BattleSummaryChartBoxTest,
                         ::testing::Values(ChartBoxCase{"PopUpSize", {640.0f, 600.0f, 1280.0f, 820.0f}},
                                           ChartBoxCase{"Wide", {100.0f, 100.0f, 1800.0f, 500.0f}},
                                           ChartBoxCase{"Small", {20.0f, 900.0f, 360.0f, 1040.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleSummaryChartTest, EachSideIsDrawnInItsColourTheNeutralFainterAndThePlayerOnTop) {
    ChartOnCanvas chart({640.0f, 600.0f, 1280.0f, 820.0f});
    const RecordingPainter painter = chart.Paint();
    Color neutral = kChartNeutral;
    neutral.a = chart.chart->ChartLook().neutralAlpha;
    const auto neutralLines = LinesIn(painter, neutral);
    const auto enemyLines = LinesIn(painter, kChartEnemy);
    const auto playerLines = LinesIn(painter, kChartPlayer);
    ASSERT_EQ(neutralLines.size(), 4u);
    ASSERT_EQ(enemyLines.size(), 4u);
    ASSERT_EQ(playerLines.size(), 4u);
    EXPECT_LT(neutralLines.front().size, playerLines.front().size) << "the neutral line is thinner";
    EXPECT_EQ(enemyLines.front().size, playerLines.front().size);
    // The player's segments come after every other side's.
    std::size_t lastOther = 0;
    std::size_t firstPlayer = painter.calls.size();
    // Calls are in painting order and later ones cover earlier ones, so the index tells which line
    // lies on top. Grid and axis lines match none of the three colours and are passed over.
    for (std::size_t i = 0; i < painter.calls.size(); ++i) {
        const auto& call = painter.calls[i];
        if (call.kind != RecordingPainter::Kind::Line) continue;
        if (call.color == kChartPlayer) firstPlayer = std::min(firstPlayer, i);
        if (call.color == kChartEnemy || call.color == neutral) lastOther = i;
    }
    EXPECT_GT(firstPlayer, lastOther);
    // The neutral side gets no mark. Its count is not the reason, since the enemy ends with 0 as
    // well and has one.
    EXPECT_EQ(painter.Count(RecordingPainter::Kind::Disc), 2) << "an end mark for the enemy and the player";
}

TEST(BattleSummaryChartTest, TheGroupsOpacityFadesEveryColour) {
    ChartOnCanvas chart({640.0f, 600.0f, 1280.0f, 820.0f});
    const RecordingPainter opaque = chart.Paint(1.0f);
    const RecordingPainter faded = chart.Paint(0.5f);
    ASSERT_EQ(opaque.calls.size(), faded.calls.size());
    for (std::size_t i = 0; i < opaque.calls.size(); ++i) {
        // The opacity multiplies alpha, also where a colour is already faint, and red stays as it
        // was: the colours are not multiplied by alpha beforehand.
        EXPECT_NEAR(faded.calls[i].color.a, opaque.calls[i].color.a * 0.5f, 1e-5f);
        EXPECT_EQ(faded.calls[i].color.r, opaque.calls[i].color.r);
    }
    EXPECT_TRUE(chart.Paint(0.0f).calls.empty());
}

TEST(BattleSummaryChartTest, TheLabelsShowTheLargestCountAtTheTopAndTheTimesAtTheEndsOfTheTimeAxis) {
    ChartOnCanvas chart({640.0f, 600.0f, 1280.0f, 820.0f});
    const UIRect plot = chart.Plot();
    const BattleSummaryChart& shown = *chart.chart;
    // The largest count is taken over all sides and samples: the player's last 10, though the
    // record starts with 6 at most.
    EXPECT_EQ(shown.largestCountText->GetText(), "10");
    // The times are those of the battle clock, not counted from the start of the record: 120000 ms
    // gives 02:00, not 00:00.
    EXPECT_EQ(shown.startTimeText->GetText(), "02:00");
    EXPECT_EQ(shown.endTimeText->GetText(), "02:05");
    const UIRect count = ChartOnCanvas::LabelRect(shown.largestCountText);
    EXPECT_NEAR(count.Center().y, plot.yMin, kChartTolerance) << "level with the top of the count axis";
    EXPECT_LE(count.xMax, plot.xMin) << "left of the axis";
    EXPECT_EQ(shown.largestCountText->GetAlignment(), engine::Text::Alignment::Right);
    const UIRect end = ChartOnCanvas::LabelRect(shown.endTimeText);
    EXPECT_NEAR(end.xMax, plot.xMax, kChartTolerance) << "ending with the time axis";
    EXPECT_GE(end.yMin, plot.yMax) << "under it";
    EXPECT_EQ(shown.endTimeText->GetAlignment(), engine::Text::Alignment::Right);
    const UIRect start = ChartOnCanvas::LabelRect(shown.startTimeText);
    EXPECT_NEAR(start.xMin, plot.xMin, kChartTolerance);
    EXPECT_GE(start.yMin, plot.yMax);
    EXPECT_EQ(shown.startTimeText->GetAlignment(), engine::Text::Alignment::Left);
}

TEST(BattleSummaryChartTest, WithoutARecorderTheChartIsAnEmptyPlot) {
    engine::Engine engine;
    engine::Object* area = engine.CreateObject("SummaryChart");
    area->AddComponent<engine::RectTransform>();
    BattleSummaryChart* chart = BattleSummaryChart::AttachTo(*area);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Timeline().SampleCount(), 0u);
    RecordingPainter painter;
    chart->DrawCanvas(painter, area->GetComponent<engine::RectTransform>()->ScreenRect(), 1.0f);
    EXPECT_EQ(painter.Count(RecordingPainter::Kind::Box), 1);
    EXPECT_EQ(chart->ChartLook().gridLines, 4) << "the shipped theme's quarters";
    EXPECT_EQ(painter.Count(RecordingPainter::Kind::Line), chart->ChartLook().gridLines + 2)
        << "the quarter levels and the two axes";
    EXPECT_EQ(chart->largestCountText->GetText(), "0");
    EXPECT_EQ(chart->endTimeText->GetText(), "00:00");
}

}  // namespace

namespace {

std::string ChartReadThemeText(const std::filesystem::path& file) {
    // Binary here and in ChartWriteThemeText, so line ends pass through unchanged. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ChartWriteThemeText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns and can be read at once.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A designer edits the chart's look in the theme while a result dialog shows it: once the files
// are read again (F5), the open chart takes the new margin and colours and moves its labels.
TEST(BattleSummaryChartTest, AnOpenChartTakesTheThemeReadAgain) {
    ScratchFolder folder;
    const std::filesystem::path shipped =
        std::filesystem::path(test_support::SourceTreePath()) / "data" / "UI" / "Theme.json";
    const std::string text = ChartReadThemeText(shipped);
    ChartWriteThemeText(folder / "Theme.json", text);
    auto files = std::make_shared<UILayoutFiles>(folder.Path());
    engine::Engine engine;
    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::Object* area = engine.CreateObject("SummaryChart", canvas);
    area->AddComponent<engine::RectTransform>()->sizeDelta = {640.0f, 220.0f};
    // Prepare comes before AttachTo because it gives the chart its files; AttachTo then returns
    // this chart instead of adding a second one.
    BattleSummaryChart* prepared = BattleSummaryChart::Prepare(*area, files);
    BattleSummaryChart* chart = BattleSummaryChart::AttachTo(*area);
    ASSERT_EQ(chart, prepared) << "the dialog's chart is the one prepared with its files";
    chart->SetTimeline(HandMadeTimeline());
    EXPECT_FLOAT_EQ(chart->ChartLook().leftMargin, 60.0f);
    // Kept across the change: the label has to be resized in place, since the check after the
    // reload reads the same rectangle.
    const auto* countRect = chart->largestCountText->GetComponent<engine::RectTransform>();
    const float countWidth = countRect->sizeDelta.x;

    // Starting from the shipped text leaves all other entries as they are, so a difference can
    // come only from these two.
    nlohmann::json theme = nlohmann::json::parse(text);
    theme["sizes"]["ChartLeftMargin"] = 90;
    theme["colors"]["ChartPlot"] = {0.5, 0.0, 0.5, 1.0};
    ChartWriteThemeText(folder / "Theme.json", theme.dump(2));
    // Writing the file is not enough, as ticks keep using what was read before.
    engine.Tick();
    EXPECT_FLOAT_EQ(chart->ChartLook().leftMargin, 60.0f) << "nothing changes until the files are read again";
    // Drops what was read; the chart notices on the next tick, so the order is write, Clear, Tick.
    files->Clear();
    engine.Tick();
    EXPECT_FLOAT_EQ(chart->ChartLook().leftMargin, 90.0f);
    EXPECT_EQ(chart->ChartLook().plotColor, (Color{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(countRect->sizeDelta.x, countWidth + 30.0f) << "the count's label widens with the margin";
    RecordingPainter painter;
    chart->DrawCanvas(painter, area->GetComponent<engine::RectTransform>()->ScreenRect(), 1.0f);
    EXPECT_GT(painter.Count(RecordingPainter::Kind::Box), 0);
}

}  // namespace
