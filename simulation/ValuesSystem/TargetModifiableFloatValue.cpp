/*
 * Finds or creates an id's entry, then sets its base, which also recalculates its final value.
 */
#include "simulation/ValuesSystem/TargetModifiableFloatValue.h"

namespace FernDock::Scripts::ValuesSystem {

ModifiableFloatValue& TargetModifiableFloatValue::AddTarget(int id, float baseValue) {
    ModifiableFloatValue& value = AddTarget(id);
    value.SetBaseValue(baseValue);
    return value;
}

}  // namespace FernDock::Scripts::ValuesSystem
