#pragma once

#include <cstdio>
#include <string>

namespace sim {

// The battle time over the limit as one line redrawn in place on a terminal's stderr:
//   [##########--------------]  07:30 / 30:00
// The line is looked at only every kStepMs of battle time and written only when its text
// changed, so a battle at full speed writes at most about one line per simulated second.
class SimProgressBar {
public:
    static constexpr float kStepMs = 250.0f;
    static constexpr int kWidth = 30;

    // Draws nothing unless enabled (the caller asks whether stderr is a terminal).
    SimProgressBar(bool enabled, float limitMs, std::FILE* stream = stderr);
    ~SimProgressBar();
    SimProgressBar(const SimProgressBar&) = delete;
    SimProgressBar& operator=(const SimProgressBar&) = delete;

    void Update(float battleMs);
    // Clears the line; later updates draw nothing.
    void Finish();

    // The line for a battle time (without the carriage return).
    static std::string Line(float battleMs, float limitMs);

private:
    bool enabled_;
    float limitMs_;
    std::FILE* stream_;
    float nextCheckMs_ = 0.0f;
    bool drawn_ = false;
    std::string last_;
};

}  // namespace sim
