#pragma once

#include "ui/popups/PopUpModel.h"

// The credits' pace: the whole roll takes durationTimeS seconds, so the scroll bar falls by
// StepValue = 1 / durationTimeS each second.
class CreditsPopUpModel : public PopUpModel {
public:
    float durationTimeS = 40.0f;
    float StepValue = 0.0f;

    void Initialize() override;
};
