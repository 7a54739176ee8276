#pragma once

#include "ui/popups/PopUpModel.h"

// The win's state: the battle time and whether the advert reward was already paid (once per
// pop-up).
class WinPopUpModel : public PopUpModel {
public:
    float LvlTime() const { return lvlTime_; }
    void SetLvlTime(float lvlTimeMs) { lvlTime_ = lvlTimeMs; }
    bool WasADShown() const { return wasADShown_; }
    void SetWasADShown(bool wasShown) { wasADShown_ = wasShown; }

private:
    float lvlTime_ = 0.0f;
    bool wasADShown_ = false;
};
