#pragma once

#include "simulation/ValuesSystem/SplittedValue.h"

namespace FernDock::Scripts::ValuesSystem {

// Float perk totals: growth periods, attack multiplier, connection speed.
class SplittedFloatValue : public SplittedValue<float> {
public:
    void AddPercentValue(float valueToAdd) override;
    void AddNormalValue(float valueToAdd) override;
};

}  // namespace FernDock::Scripts::ValuesSystem
