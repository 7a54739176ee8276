#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "flow/BattleTimeline.h"
#include "flow/BattleTimelineRecorder.h"

class UILayoutFiles;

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

    // The chart's sizes (reference pixels) and colours, the theme's entries "Chart...".
    struct Look {
        // Between the rectangle's edges and the plot area: room for the labels.
        float leftMargin = 0.0f;
        float rightMargin = 0.0f;
        float topMargin = 0.0f;
        float bottomMargin = 0.0f;
        float labelFontSize = 0.0f;
        float timeLabelWidth = 0.0f;
        float labelHeight = 0.0f;
        // The count label ends this far left of the count axis.
        float countLabelGap = 0.0f;
        float sideLineWidth = 0.0f;
        float neutralLineWidth = 0.0f;
        // The neutral side's line is this opaque.
        float neutralAlpha = 0.0f;
        float axisWidth = 0.0f;
        float gridWidth = 0.0f;
        float endMarkRadius = 0.0f;
        // Lines across the plot at equal steps of the count axis, the top one included.
        int gridLines = 0;
        engine::Color plotColor;
        engine::Color axisColor;
        engine::Color gridColor;
        engine::Color labelColor;

        static Look FromTheme(UILayoutFiles& files);
    };

    // Fills `area` (an object with a RectTransform, the chart's box) with the chart of the
    // battle of the area's engine: the game scene's recorder, followed while it lives; an empty
    // chart without one. Attaching to the same area again reuses its chart.
    static BattleSummaryChart* AttachTo(engine::Object& area);
    // Makes the area's chart ahead of AttachTo with the screen's files: its look is read from
    // them, and again, labels placed anew, after they are read again (F5).
    static BattleSummaryChart* Prepare(engine::Object& area, std::shared_ptr<UILayoutFiles> files);

    // Shows this record (a copy) and stops following a recorder.
    void SetTimeline(const BattleTimeline& timeline);
    // Shows the recorder's record and keeps it up to date; none shows an empty chart.
    void Follow(const BattleTimelineRecorder* recorder);
    const BattleTimeline& Timeline() const { return timeline_; }

    // The plot area inside the chart's rectangle.
    engine::UIRect PlotArea(const engine::UIRect& rect) const;
    // Where a sample of a side lies in the plot area.
    engine::Vector2 PointOf(const engine::UIRect& plot, std::size_t sample, std::size_t side) const;
    // The count at the top of the count axis: the largest, at least 1.
    int TopCount() const;
    // The colour a side's line is drawn in.
    engine::Color LineColor(std::size_t side) const;
    bool IsNeutralSide(std::size_t side) const;

    void DrawCanvas(engine::IPainter& painter, const engine::UIRect& rect, float alpha) const override;

    // Read from the theme when the chart is made (the shipped data's theme without files).
    const Look& ChartLook() const { return look_; }

    engine::Text* startTimeText = nullptr;
    engine::Text* endTimeText = nullptr;
    engine::Text* largestCountText = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    // The theme is read once, at the first of Awake and the labels' making.
    void EnsureLook();
    void ReadLook();
    void PlaceLabels();
    void EnsureLabels();
    void RefreshLabels();

    Look look_;
    bool lookRead_ = false;
    std::shared_ptr<UILayoutFiles> files_;
    int filesReads_ = 0;
    BattleTimeline timeline_;
    engine::Ref<const BattleTimelineRecorder> recorder_;
    std::uint32_t recorderRevision_ = 0;
};
