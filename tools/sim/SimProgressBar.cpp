/*
 * Redraws one terminal line as battle time advances: Update filters calls by time and by text,
 * Line builds the text, and Finish erases it for good.
 */
#include "tools/sim/SimProgressBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "tools/sim/SimBattleResult.h"

namespace sim {

SimProgressBar::SimProgressBar(bool enabled, float limitMs, std::FILE* stream)
    : enabled_(enabled && limitMs > 0.0f), limitMs_(limitMs), stream_(stream) {}

SimProgressBar::~SimProgressBar() { Finish(); }

void SimProgressBar::Update(float battleMs) {
    if (!enabled_ || battleMs < nextCheckMs_) return;
    // Counted from the current time, so one long frame causes one check, not several: an update at
    // 260 ms sets the next at 510.
    nextCheckMs_ = battleMs + kStepMs;
    std::string line = Line(battleMs, limitMs_);
    if (line == last_) return;
    std::fprintf(stream_, "\r%s", line.c_str());
    std::fflush(stream_);
    last_ = std::move(line);
    drawn_ = true;
}

void SimProgressBar::Finish() {
    if (drawn_) {
        // Back to the start of the line and clear it, so what follows starts clean.
        std::fprintf(stream_, "\r\033[K");
        std::fflush(stream_);
    }
    drawn_ = false;
    enabled_ = false;
}

std::string SimProgressBar::Line(float battleMs, float limitMs) {
    // 450000 of 1800000 ms gives 0.25: 7 of 30 cells (7.5 cut down) and 25%.
    const float share = limitMs > 0.0f ? std::clamp(battleMs / limitMs, 0.0f, 1.0f) : 0.0f;
    const int filled = static_cast<int>(share * static_cast<float>(kWidth));
    return fmt::format("[{}{}] {:>3}%  {} / {}", std::string(static_cast<std::size_t>(filled), '#'),
                       std::string(static_cast<std::size_t>(kWidth - filled), '-'), static_cast<int>(share * 100.0f),
                       SimBattleResult::TimeText(battleMs), SimBattleResult::TimeText(limitMs));
}

}  // namespace sim
