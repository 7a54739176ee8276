#pragma once

#include "ai/conditions/AINodeModeCondition.h"
#include "common/NodeModeType.h"

namespace AISystem {

// The registry of mode ratings: one shared instance per special mode, for the whole program.
class AINodeModeConditionsHelper {
public:
    // None for a mode without a rating (DEFAULT, NORMAL).
    static AINodeModeCondition* GetAINodeModeCondition(NodeModeType modeType);
};

}  // namespace AISystem
