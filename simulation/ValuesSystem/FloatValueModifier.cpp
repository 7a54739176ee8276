/*
 * Turns one modifier into the amount to add to a base value: with a factor of 0.01, 20 percent of
 * 50 adds 10.
 */
#include "simulation/ValuesSystem/FloatValueModifier.h"

#include "common/Constants.h"

namespace FernDock::Scripts::ValuesSystem {

float FloatValueModifier::GetModifierValue(float baseValue) const {
    switch (modType) {
        case ModifierType::NORMAL: return modifierValue;
        case ModifierType::PERCENT: return (modifierValue * Constants::PERCENT_TO_DECIMAL_FACTOR) * baseValue;
    }
    return DEFAULT_VALUE;
}

}  // namespace FernDock::Scripts::ValuesSystem
