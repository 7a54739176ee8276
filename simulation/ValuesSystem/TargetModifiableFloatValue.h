#pragma once

#include "simulation/ValuesSystem/ModifiableFloatValue.h"
#include "simulation/ValuesSystem/TargetValue.h"

namespace FernDock::Scripts::ValuesSystem {

// A modifiable float per parent id: a connection's charge speed for each side.
class TargetModifiableFloatValue : public TargetValue<int, ModifiableFloatValue> {
public:
    using TargetValue<int, ModifiableFloatValue>::AddTarget;

    // Sets the base value of the key's entry, creating it when absent. An existing entry keeps
    // its modifiers, so an effect's mods survive a speed change.
    ModifiableFloatValue& AddTarget(int id, float baseValue);
};

}  // namespace FernDock::Scripts::ValuesSystem
