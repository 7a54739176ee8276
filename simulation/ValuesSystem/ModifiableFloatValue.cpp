/*
 * Sums both modifier lists onto the base value to refresh the cached final value.
 */
#include "simulation/ValuesSystem/ModifiableFloatValue.h"

namespace FernDock::Scripts::ValuesSystem {

ModifiableFloatValue::ModifiableFloatValue(float baseValue) { SetBaseValue(baseValue); }

void ModifiableFloatValue::RecalculateFinalValue() {
    float modsSum = 0.0f;
    for (const FloatValueModifier& modifier : modsModifiers) {
        // Each modifier sees the base, not the running sum: two 10 percent mods on 100 give 120,
        // not 121.
        modsSum += modifier.GetModifierValue(baseValue);
    }
    float perksSum = 0.0f;
    for (const FloatValueModifier& modifier : perksModifiers) {
        perksSum += modifier.GetModifierValue(baseValue);
    }
    finalValue = (baseValue + modsSum) + perksSum;
}

}  // namespace FernDock::Scripts::ValuesSystem
