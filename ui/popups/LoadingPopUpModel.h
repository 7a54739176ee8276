#pragma once

#include "ui/popups/PopUpModel.h"

// The loading pop-up's state: the progress value that fills the bar.
class LoadingPopUpModel : public PopUpModel {
public:
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue) { maxValue_ = maxValue; }

private:
    float maxValue_ = 1.0f;
};
