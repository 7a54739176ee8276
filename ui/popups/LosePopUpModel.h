#pragma once

#include "ui/popups/PopUpModel.h"

// The loss's state: the battle time.
class LosePopUpModel : public PopUpModel {
public:
    float LvlTime() const { return lvlTime_; }
    void SetLvlTime(float lvlTimeMs) { lvlTime_ = lvlTimeMs; }

private:
    float lvlTime_ = 0.0f;
};
