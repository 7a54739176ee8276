/*
 * Stores the four amounts exactly as given, negative ones included; any range check is up to the
 * caller.
 */
#include "simulation/modes/NodeModeValues.h"

NodeModeValues::NodeModeValues(int shieldsLimit, float shieldsRegenerationDelayMs, float chargeGrowthDelayMs,
                               int chargeLimit)
    : shieldsLimit(shieldsLimit),
      shieldsRegenerationDelayMs(shieldsRegenerationDelayMs),
      chargeGrowthDelayMs(chargeGrowthDelayMs),
      chargeLimit(chargeLimit) {}
