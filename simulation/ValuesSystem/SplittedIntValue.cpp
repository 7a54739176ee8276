/*
 * Accumulates integer totals separately for percentages and absolute amounts, wrapping around on
 * overflow instead of saturating.
 */
#include "simulation/ValuesSystem/SplittedIntValue.h"

#include "simulation/ValuesSystem/IntArithmetic.h"

namespace FernDock::Scripts::ValuesSystem {

void SplittedIntValue::AddPercentValue(int valueToAdd) { SetPercentValue(WrappingAdd(percentValue, valueToAdd)); }

void SplittedIntValue::AddNormalValue(int valueToAdd) { SetNormalValue(WrappingAdd(normalValue, valueToAdd)); }

}  // namespace FernDock::Scripts::ValuesSystem
