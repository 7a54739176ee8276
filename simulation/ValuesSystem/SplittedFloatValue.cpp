/*
 * Accumulates float totals, keeping percentages and absolute amounts apart; negative amounts lower
 * them.
 */
#include "simulation/ValuesSystem/SplittedFloatValue.h"

namespace FernDock::Scripts::ValuesSystem {

void SplittedFloatValue::AddPercentValue(float valueToAdd) { SetPercentValue(percentValue + valueToAdd); }

void SplittedFloatValue::AddNormalValue(float valueToAdd) { SetNormalValue(normalValue + valueToAdd); }

}  // namespace FernDock::Scripts::ValuesSystem
