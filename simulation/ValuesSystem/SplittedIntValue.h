#pragma once

#include "simulation/ValuesSystem/SplittedValue.h"

namespace FernDock::Scripts::ValuesSystem {

// Int perk totals: shield and charge capacity.
class SplittedIntValue : public SplittedValue<int> {
public:
    void AddPercentValue(int valueToAdd) override;
    void AddNormalValue(int valueToAdd) override;
};

}  // namespace FernDock::Scripts::ValuesSystem
