#pragma once

#include "simulation/ValuesSystem/FloatValueModifier.h"
#include "simulation/ValuesSystem/ModifiableValueBase.h"

namespace FernDock::Scripts::ValuesSystem {

// A float value with modifiers: growth periods in milliseconds, the attack multiplier, a
// connection's charge speed.
class ModifiableFloatValue : public ModifiableValueBase<float, FloatValueModifier> {
public:
    ModifiableFloatValue() = default;
    explicit ModifiableFloatValue(float baseValue);

    // Single precision throughout, summed as (base + mods) + perks: the order changes the
    // rounding, and battles must come out the same on every build.
    void RecalculateFinalValue() override;
};

}  // namespace FernDock::Scripts::ValuesSystem
