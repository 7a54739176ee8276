#include "ui/popups/BattleSummaryChart.h"

#include <algorithm>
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

constexpr float kChartTimeLabelWidth = 140.0f;
constexpr float kChartLabelHeight = 30.0f;
// The count label ends this far left of the count axis.
constexpr float kCountLabelGap = 10.0f;

engine::Color Faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

engine::Text* AddChartLabel(engine::Object& area, const char* name, engine::Vector2 anchor, engine::Vector2 offset,
                            engine::Vector2 size, engine::Text::Alignment alignment) {
    engine::Object* object = area.GetEngine().CreateObject(name, &area);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    rect->raycastTarget = false;
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(BattleSummaryChart::kLabelFontSize);
    // The HUD's dim text, read with the dialog: the chart's labels are drawn by code.
    text->SetColor(UILayoutFiles().ThemeColor("HudDimText"));
    text->SetAlignment(alignment);
    return text;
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

engine::UIRect BattleSummaryChart::PlotArea(const engine::UIRect& rect) {
    const float left = std::min(rect.xMin + kLeftMargin, rect.xMax);
    const float top = std::min(rect.yMin + kTopMargin, rect.yMax);
    return {left, top, std::max(rect.xMax - kRightMargin, left), std::max(rect.yMax - kBottomMargin, top)};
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
    return IsNeutralSide(side) ? Faded(color, kNeutralAlpha) : color;
}

bool BattleSummaryChart::IsNeutralSide(std::size_t side) const {
    return timeline_.Sides()[side].parentId == Constants::NODE_NEUTRAL_PARENT_ID;
}

void BattleSummaryChart::DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const {
    if (alpha <= 0.0f) return;
    const engine::UIRect plot = PlotArea(rect);
    painter.Box(plot.Center(), {plot.Width(), plot.Height()}, Faded(kPlotColor, alpha));
    // Quarters of the count axis; the top one is the level of the largest count's label.
    for (int quarter = 1; quarter <= kGridLines; ++quarter) {
        const float y = plot.yMax - plot.Height() * static_cast<float>(quarter) / static_cast<float>(kGridLines);
        painter.Line({plot.xMin, y}, {plot.xMax, y}, 1.0f, Faded(kGridColor, alpha));
    }
    painter.Line({plot.xMin, plot.yMax}, {plot.xMax, plot.yMax}, kAxisWidth, Faded(kAxisColor, alpha));
    painter.Line({plot.xMin, plot.yMax}, {plot.xMin, plot.yMin}, kAxisWidth, Faded(kAxisColor, alpha));
    const std::size_t samples = timeline_.SampleCount();
    if (samples == 0) return;
    for (std::size_t side = 0; side < timeline_.Sides().size(); ++side) {
        const engine::Color color = Faded(LineColor(side), alpha);
        const float width = IsNeutralSide(side) ? kNeutralLineWidth : kSideLineWidth;
        engine::Vector2 from = PointOf(plot, 0, side);
        for (std::size_t sample = 1; sample < samples; ++sample) {
            const engine::Vector2 to = PointOf(plot, sample, side);
            painter.Line(from, to, width, color);
            from = to;
        }
        // Where each side stood at the end.
        if (!IsNeutralSide(side)) painter.Disc(from, kEndMarkRadius, color);
    }
}

void BattleSummaryChart::Update() {
    const BattleTimelineRecorder* recorder = recorder_.Get();
    if (recorder == nullptr || recorder->Revision() == recorderRevision_) return;
    recorderRevision_ = recorder->Revision();
    timeline_ = recorder->Timeline();
    RefreshLabels();
}

void BattleSummaryChart::EnsureLabels() {
    if (largestCountText != nullptr) return;
    engine::Object& area = GetObject();
    // The count fits in the left margin; the times have room along the bottom.
    const engine::Vector2 countSize{kLeftMargin - kCountLabelGap, kChartLabelHeight};
    const engine::Vector2 timeSize{kChartTimeLabelWidth, kChartLabelHeight};
    largestCountText = AddChartLabel(area, "ChartLargestCount", {0.0f, 0.0f}, {countSize.x * 0.5f, kTopMargin},
                                     countSize, engine::Text::Alignment::Right);
    startTimeText =
        AddChartLabel(area, "ChartStartTime", {0.0f, 1.0f}, {kLeftMargin + timeSize.x * 0.5f, -kBottomMargin * 0.5f},
                      timeSize, engine::Text::Alignment::Left);
    endTimeText =
        AddChartLabel(area, "ChartEndTime", {1.0f, 1.0f}, {-kRightMargin - timeSize.x * 0.5f, -kBottomMargin * 0.5f},
                      timeSize, engine::Text::Alignment::Right);
}

void BattleSummaryChart::RefreshLabels() {
    EnsureLabels();
    largestCountText->SetText(std::to_string(timeline_.HasBegun() ? TopCount() : 0));
    startTimeText->SetText(CommonExtensions::ToTimeFormatt(timeline_.StartMs(), kTimeFormat));
    endTimeText->SetText(CommonExtensions::ToTimeFormatt(timeline_.EndMs(), kTimeFormat));
}
