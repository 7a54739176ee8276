/*
 * Computes the whole-number amount one modifier contributes to a base value.
 */
#include "simulation/ValuesSystem/IntValueModifier.h"

#include "common/Constants.h"
#include "simulation/ValuesSystem/IntArithmetic.h"

namespace FernDock::Scripts::ValuesSystem {

int IntValueModifier::GetModifierValue(int baseValue) const {
    switch (modType) {
        case ModifierType::NORMAL: return modifierValue;
        case ModifierType::PERCENT: {
            const float share = static_cast<float>(modifierValue) * Constants::PERCENT_TO_DECIMAL_FACTOR;
            // With a factor of 0.01, 15 percent of 10 is 1.5 and gives 1; minus 15 percent gives
            // -1.
            return TruncateToInt(share * static_cast<float>(baseValue));
        }
    }
    return DEFAULT_VALUE;
}

}  // namespace FernDock::Scripts::ValuesSystem
