#pragma once

#include "simulation/ValuesSystem/IntValueModifier.h"
#include "simulation/ValuesSystem/ModifiableValueBase.h"

namespace FernDock::Scripts::ValuesSystem {

// An int value with modifiers: node shield and charge limits.
class ModifiableIntValue : public ModifiableValueBase<int, IntValueModifier> {
public:
    ModifiableIntValue() = default;
    explicit ModifiableIntValue(int baseValue);

    // Every percentage is of the base value and truncated on its own: percentages add, they do
    // not compound. No clamping: the result may be zero or negative.
    void RecalculateFinalValue() override;
};

}  // namespace FernDock::Scripts::ValuesSystem
