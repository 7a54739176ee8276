#pragma once

#include "ui/framework/UIModel.h"

// The send-percentage selector's state: the map's share of charge a send takes.
class LeftVerticalPanelModel : public UIModel {
public:
    // The map's current percentage (100 without a map).
    float GetCurrentChargeFactor() const;
    void SetChargeFactor(float valuePercent) const;
};
