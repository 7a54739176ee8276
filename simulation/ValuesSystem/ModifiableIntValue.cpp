/*
 * Recomputes the cached integer result from the base and both modifier lists, wrapping on
 * overflow.
 */
#include "simulation/ValuesSystem/ModifiableIntValue.h"

#include "simulation/ValuesSystem/IntArithmetic.h"

namespace FernDock::Scripts::ValuesSystem {

ModifiableIntValue::ModifiableIntValue(int baseValue) { SetBaseValue(baseValue); }

void ModifiableIntValue::RecalculateFinalValue() {
    int modsSum = 0;
    for (const IntValueModifier& modifier : modsModifiers) {
        // Fractions are lost per modifier: two 10 percent mods on 15 add 1 each, giving 17 rather
        // than 18.
        modsSum = WrappingAdd(modsSum, modifier.GetModifierValue(baseValue));
    }
    int perksSum = 0;
    for (const IntValueModifier& modifier : perksModifiers) {
        perksSum = WrappingAdd(perksSum, modifier.GetModifierValue(baseValue));
    }
    finalValue = WrappingAdd(WrappingAdd(baseValue, modsSum), perksSum);
}

}  // namespace FernDock::Scripts::ValuesSystem
