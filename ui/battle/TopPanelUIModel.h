#pragma once

#include <vector>

#include "ui/framework/UIModel.h"

class TimeManager;

// The battle top panel's state: the clock it shows and the game speeds it offers.
class TopPanelUIModel : public UIModel {
public:
    // The game speeds, slowest first; the first is the speed a battle starts at.
    std::vector<float> gameSpeeds{1.0f, 2.0f, 3.0f};

    // The scenario clock, taken when the panel initialises; none without one.
    TimeManager* Time() const { return time; }
    // The clock's milliseconds, 0 without a clock.
    float CurrentMilisecondsCounter() const;

    void Initialize() override;

private:
    TimeManager* time = nullptr;
};
