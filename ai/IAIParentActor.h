#pragma once

#include "ai/IAIActor.h"

class NodeParent;

namespace AISystem {

// A computer-driven side of the battle.
class IAIParentActor : public IAIActor<NodeParent> {};

}  // namespace AISystem
