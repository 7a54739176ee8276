/*
 * Wraps an amount and its source id in a modifier of the chosen number type and kind. The source
 * id is what later removal from a modifiable value matches on.
 */
#include "simulation/ValuesSystem/ModifiersUtils.h"

namespace FernDock::Scripts::ValuesSystem {

// The amount is in percent: 25 means a quarter of the base, not 0.25.
FloatValueModifier ModifiersUtils::GetFloatPercentModifier(float percentValue, int sourceId) {
    return FloatValueModifier(percentValue, sourceId, FloatValueModifier::ModifierType::PERCENT);
}

// Here percentValue is an absolute amount, added without regard to the base.
FloatValueModifier ModifiersUtils::GetFloatNormalModifier(float percentValue, int sourceId) {
    return FloatValueModifier(percentValue, sourceId, FloatValueModifier::ModifierType::NORMAL);
}

IntValueModifier ModifiersUtils::GetIntPercentModifier(int percentValue, int sourceId) {
    return IntValueModifier(percentValue, sourceId, IntValueModifier::ModifierType::PERCENT);
}

IntValueModifier ModifiersUtils::GetIntNormalModifier(int percentValue, int sourceId) {
    return IntValueModifier(percentValue, sourceId, IntValueModifier::ModifierType::NORMAL);
}

}  // namespace FernDock::Scripts::ValuesSystem
