#pragma once

#include <cstdint>
#include <memory>

#include "simulation/ValuesSystem/ModifiableFloatValue.h"
#include "simulation/ValuesSystem/TargetValue.h"

namespace FernDock::Scripts::ValuesSystem {

// A modifiable float per parent id: a connection's charge speed for each side. It counts the
// changes of its entries, so a copy of a final value kept elsewhere can tell it still holds.
class TargetModifiableFloatValue : public TargetValue<int, ModifiableFloatValue> {
public:
    using TargetValue<int, ModifiableFloatValue>::AddTarget;

    TargetModifiableFloatValue() = default;
    // The entries count into this object, which therefore stays where it is.
    TargetModifiableFloatValue(TargetModifiableFloatValue&&) = delete;
    TargetModifiableFloatValue& operator=(TargetModifiableFloatValue&&) = delete;

    // Moves on whenever an entry's final value may have changed or an entry has gone.
    std::uint32_t Changes() const { return changes; }
    void RemoveTarget(int id) {
        TargetValue<int, ModifiableFloatValue>::RemoveTarget(id);
        ++changes;
    }

    // Sets the base value of the key's entry, creating it when absent. An existing entry keeps
    // its modifiers, so an effect's mods survive a speed change.
    ModifiableFloatValue& AddTarget(int id, float baseValue);

protected:
    std::unique_ptr<ModifiableFloatValue> MakeValue() override;

private:
    std::uint32_t changes = 0;
};

}  // namespace FernDock::Scripts::ValuesSystem
