#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "flow/BattleTimeline.h"
#include "flow/BattleTimelineRecorder.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The nodes each side held over the battle just ended, drawn inside its object's rectangle: a
// dark plot area with a baseline, a left axis and faint lines at the quarters of the count
// axis, one line per side in the side's colour (the neutral side thinner and fainter, the
// player's line on top), the times of the first and last sample ("mm:ss") under the ends of
// the time axis and the largest count at the top of the count axis, as Text children. Time
// runs left to right from the first sample to the last, the count from 0 on the baseline to
// the largest count at the top.
//
// The chart keeps its own copy of the record. While the recorder it follows lives, it copies
// the record again when it changes: the end of a battle is settled a frame after the result is
// shown. Drawing a steady chart allocates nothing.
class BattleSummaryChart : public engine::Behaviour, public engine::ICanvasDrawing {
public:
    static constexpr std::string_view kTimeFormat = "mm:ss";
    // Reference pixels between the rectangle's edges and the plot area: room for the labels.
    static constexpr float kLeftMargin = 60.0f;
    static constexpr float kRightMargin = 16.0f;
    static constexpr float kTopMargin = 16.0f;
    static constexpr float kBottomMargin = 36.0f;
    static constexpr float kLabelFontSize = 24.0f;
    static constexpr float kSideLineWidth = 3.0f;
    static constexpr float kNeutralLineWidth = 2.0f;
    static constexpr float kNeutralAlpha = 0.6f;
    static constexpr float kAxisWidth = 2.0f;
    static constexpr float kEndMarkRadius = 4.5f;
    static constexpr int kGridLines = 4;
    // The theme's colours of the plot area, the axes and the quarter lines.
    static constexpr std::string_view kPlotColorName = "ChartPlot";
    static constexpr std::string_view kAxisColorName = "ChartAxis";
    static constexpr std::string_view kGridColorName = "ChartGrid";

    // Fills `area` (an object with a RectTransform, the chart's box) with the chart of the
    // battle of the area's engine: the game scene's recorder, followed while it lives; an empty
    // chart without one. Attaching to the same area again reuses its chart.
    static BattleSummaryChart* AttachTo(engine::Object& area);

    // Shows this record (a copy) and stops following a recorder.
    void SetTimeline(const BattleTimeline& timeline);
    // Shows the recorder's record and keeps it up to date; none shows an empty chart.
    void Follow(const BattleTimelineRecorder* recorder);
    const BattleTimeline& Timeline() const { return timeline_; }

    // The plot area inside the chart's rectangle.
    static engine::UIRect PlotArea(const engine::UIRect& rect);
    // Where a sample of a side lies in the plot area.
    engine::Vector2 PointOf(const engine::UIRect& plot, std::size_t sample, std::size_t side) const;
    // The count at the top of the count axis: the largest, at least 1.
    int TopCount() const;
    // The colour a side's line is drawn in.
    engine::Color LineColor(std::size_t side) const;
    bool IsNeutralSide(std::size_t side) const;

    void DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const override;

    // Read from the theme when the chart is attached.
    engine::Color plotColor;
    engine::Color axisColor;
    engine::Color gridColor;

    engine::Text* startTimeText = nullptr;
    engine::Text* endTimeText = nullptr;
    engine::Text* largestCountText = nullptr;

protected:
    void Update() override;

private:
    void EnsureLabels();
    void RefreshLabels();

    BattleTimeline timeline_;
    engine::Ref<const BattleTimelineRecorder> recorder_;
    std::uint32_t recorderRevision_ = 0;
};
