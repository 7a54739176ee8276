#pragma once

#include "simulation/ValuesSystem/FloatValueModifier.h"
#include "simulation/ValuesSystem/IntValueModifier.h"

namespace FernDock::Scripts::ValuesSystem {

// Builds modifiers of each kind. The amount is named percentValue in all four, as perks and
// effects call them.
class ModifiersUtils {
public:
    ModifiersUtils() = delete;

    static FloatValueModifier GetFloatPercentModifier(float percentValue, int sourceId);
    static FloatValueModifier GetFloatNormalModifier(float percentValue, int sourceId);
    static IntValueModifier GetIntPercentModifier(int percentValue, int sourceId);
    static IntValueModifier GetIntNormalModifier(int percentValue, int sourceId);
};

}  // namespace FernDock::Scripts::ValuesSystem
