#include "ui/popups/BattleSummaryChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace {

engine::Color Faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

engine::Text* AddChartLabel(engine::Object& area, const char* name, engine::Text::Alignment alignment) {
    engine::Object* object = area.GetEngine().CreateObject(name, &area);
    object->AddComponent<engine::RectTransform>()->raycastTarget = false;
    auto* text = object->AddComponent<engine::Text>();
    text->SetAlignment(alignment);
    return text;
}

void PlaceChartLabel(engine::Text& text, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                     const BattleSummaryChart::Look& look) {
    auto* rect = text.GetComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    text.SetFontSize(look.labelFontSize);
    text.SetColor(look.labelColor);
}

}  // namespace

BattleSummaryChart* BattleSummaryChart::AttachTo(engine::Object& area) {
    if (area.GetComponent<engine::RectTransform>() == nullptr) {
        engine::Debug::LogWarning("BattleSummaryChart: the chart's area has no RectTransform; it fills its parent");
        area.AddComponent<engine::RectTransform>()->Stretch();
    }
    auto* chart = area.GetComponent<BattleSummaryChart>();
    if (chart == nullptr) chart = area.AddComponent<BattleSummaryChart>();
    chart->Follow(BattleTimelineRecorder::Find(area.GetEngine()));
    return chart;
}

void BattleSummaryChart::SetTimeline(const BattleTimeline& timeline) {
    recorder_.Reset();
    timeline_ = timeline;
    RefreshLabels();
}

void BattleSummaryChart::Follow(const BattleTimelineRecorder* recorder) {
    recorder_ = recorder;
    if (recorder != nullptr) {
        // Copies that follow then fit in place.
        timeline_.Reserve(recorder->Timeline().Sides().size());
        timeline_ = recorder->Timeline();
        recorderRevision_ = recorder->Revision();
    } else {
        timeline_ = BattleTimeline();
    }
    RefreshLabels();
}

BattleSummaryChart* BattleSummaryChart::Prepare(engine::Object& area, std::shared_ptr<UILayoutFiles> files) {
    auto* chart = area.GetComponent<BattleSummaryChart>();
    if (chart == nullptr) chart = area.AddComponent<BattleSummaryChart>();
    chart->files_ = std::move(files);
    chart->ReadLook();
    if (chart->largestCountText != nullptr) chart->PlaceLabels();
    return chart;
}

BattleSummaryChart::Look BattleSummaryChart::Look::FromTheme(UILayoutFiles& files) {
    Look look;
    look.leftMargin = files.ThemeSize("ChartLeftMargin");
    look.rightMargin = files.ThemeSize("ChartRightMargin");
    look.topMargin = files.ThemeSize("ChartTopMargin");
    look.bottomMargin = files.ThemeSize("ChartBottomMargin");
    look.labelFontSize = files.ThemeSize("ChartLabelFont");
    look.timeLabelWidth = files.ThemeSize("ChartTimeLabelWidth");
    look.labelHeight = files.ThemeSize("ChartLabelHeight");
    look.countLabelGap = files.ThemeSize("ChartCountLabelGap");
    look.sideLineWidth = files.ThemeSize("ChartSideLineWidth");
    look.neutralLineWidth = files.ThemeSize("ChartNeutralLineWidth");
    look.neutralAlpha = std::clamp(files.ThemeSize("ChartNeutralOpacity"), 0.0f, 1.0f);
    look.axisWidth = files.ThemeSize("ChartAxisWidth");
    look.gridWidth = files.ThemeSize("ChartGridWidth");
    look.endMarkRadius = files.ThemeSize("ChartEndMarkRadius");
    // A few lines at most: the count axis has room for them.
    look.gridLines = static_cast<int>(std::lround(std::clamp(files.ThemeSize("ChartGridLines"), 0.0f, 20.0f)));
    look.plotColor = files.ThemeColor("ChartPlot");
    look.axisColor = files.ThemeColor("ChartAxis");
    look.gridColor = files.ThemeColor("ChartGrid");
    // The HUD's dim text: the chart's labels are drawn by code.
    look.labelColor = files.ThemeColor("HudDimText");
    return look;
}

void BattleSummaryChart::Awake() { EnsureLook(); }

void BattleSummaryChart::EnsureLook() {
    if (!lookRead_) ReadLook();
}

void BattleSummaryChart::ReadLook() {
    if (files_) {
        look_ = Look::FromTheme(*files_);
        filesReads_ = files_->ReadsAgain();
    } else {
        UILayoutFiles shipped;
        look_ = Look::FromTheme(shipped);
    }
    lookRead_ = true;
}

engine::UIRect BattleSummaryChart::PlotArea(const engine::UIRect& rect) const {
    const float left = std::min(rect.xMin + look_.leftMargin, rect.xMax);
    const float top = std::min(rect.yMin + look_.topMargin, rect.yMax);
    return {left, top, std::max(rect.xMax - look_.rightMargin, left), std::max(rect.yMax - look_.bottomMargin, top)};
}

engine::Vector2 BattleSummaryChart::PointOf(const engine::UIRect& plot, std::size_t sample, std::size_t side) const {
    const float duration = timeline_.EndMs() - timeline_.StartMs();
    const float share = duration > 0.0f ? (timeline_.SampleTimeMs(sample) - timeline_.StartMs()) / duration : 0.0f;
    const float height = static_cast<float>(timeline_.Count(sample, side)) / static_cast<float>(TopCount());
    return {plot.xMin + plot.Width() * std::clamp(share, 0.0f, 1.0f),
            plot.yMax - plot.Height() * std::clamp(height, 0.0f, 1.0f)};
}

int BattleSummaryChart::TopCount() const { return std::max(timeline_.LargestCount(), 1); }

engine::Color BattleSummaryChart::LineColor(std::size_t side) const {
    const engine::Color color = timeline_.Sides()[side].color;
    return IsNeutralSide(side) ? Faded(color, look_.neutralAlpha) : color;
}

bool BattleSummaryChart::IsNeutralSide(std::size_t side) const {
    return timeline_.Sides()[side].parentId == Constants::NODE_NEUTRAL_PARENT_ID;
}

void BattleSummaryChart::DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const {
    if (alpha <= 0.0f) return;
    const engine::UIRect plot = PlotArea(rect);
    painter.Box(plot.Center(), {plot.Width(), plot.Height()}, Faded(look_.plotColor, alpha));
    // Steps of the count axis; the top one is the level of the largest count's label.
    const int lines = look_.gridLines;
    for (int step = 1; step <= lines; ++step) {
        const float y = plot.yMax - plot.Height() * static_cast<float>(step) / static_cast<float>(lines);
        painter.Line({plot.xMin, y}, {plot.xMax, y}, look_.gridWidth, Faded(look_.gridColor, alpha));
    }
    painter.Line({plot.xMin, plot.yMax}, {plot.xMax, plot.yMax}, look_.axisWidth, Faded(look_.axisColor, alpha));
    painter.Line({plot.xMin, plot.yMax}, {plot.xMin, plot.yMin}, look_.axisWidth, Faded(look_.axisColor, alpha));
    const std::size_t samples = timeline_.SampleCount();
    if (samples == 0) return;
    for (std::size_t side = 0; side < timeline_.Sides().size(); ++side) {
        const engine::Color color = Faded(LineColor(side), alpha);
        const float width = IsNeutralSide(side) ? look_.neutralLineWidth : look_.sideLineWidth;
        engine::Vector2 from = PointOf(plot, 0, side);
        for (std::size_t sample = 1; sample < samples; ++sample) {
            const engine::Vector2 to = PointOf(plot, sample, side);
            painter.Line(from, to, width, color);
            from = to;
        }
        // Where each side stood at the end.
        if (!IsNeutralSide(side)) painter.Disc(from, look_.endMarkRadius, color);
    }
}

void BattleSummaryChart::Update() {
    if (files_ && files_->ReadsAgain() != filesReads_) {
        ReadLook();
        if (largestCountText != nullptr) PlaceLabels();
    }
    const BattleTimelineRecorder* recorder = recorder_.Get();
    if (recorder == nullptr || recorder->Revision() == recorderRevision_) return;
    recorderRevision_ = recorder->Revision();
    timeline_ = recorder->Timeline();
    RefreshLabels();
}

void BattleSummaryChart::EnsureLabels() {
    if (largestCountText != nullptr) return;
    EnsureLook();
    engine::Object& area = GetObject();
    largestCountText = AddChartLabel(area, "ChartLargestCount", engine::Text::Alignment::Right);
    startTimeText = AddChartLabel(area, "ChartStartTime", engine::Text::Alignment::Left);
    endTimeText = AddChartLabel(area, "ChartEndTime", engine::Text::Alignment::Right);
    PlaceLabels();
}

// The count fits in the left margin; the times have room along the bottom.
void BattleSummaryChart::PlaceLabels() {
    const Look& look = look_;
    const engine::Vector2 countSize{look.leftMargin - look.countLabelGap, look.labelHeight};
    const engine::Vector2 timeSize{look.timeLabelWidth, look.labelHeight};
    PlaceChartLabel(*largestCountText, {0.0f, 0.0f}, {countSize.x * 0.5f, look.topMargin}, countSize, look);
    PlaceChartLabel(*startTimeText, {0.0f, 1.0f}, {look.leftMargin + timeSize.x * 0.5f, -look.bottomMargin * 0.5f},
                    timeSize, look);
    PlaceChartLabel(*endTimeText, {1.0f, 1.0f}, {-look.rightMargin - timeSize.x * 0.5f, -look.bottomMargin * 0.5f},
                    timeSize, look);
}

void BattleSummaryChart::RefreshLabels() {
    EnsureLabels();
    largestCountText->SetText(std::to_string(timeline_.HasBegun() ? TopCount() : 0));
    startTimeText->SetText(CommonExtensions::ToTimeFormatt(timeline_.StartMs(), kTimeFormat));
    endTimeText->SetText(CommonExtensions::ToTimeFormatt(timeline_.EndMs(), kTimeFormat));
}
