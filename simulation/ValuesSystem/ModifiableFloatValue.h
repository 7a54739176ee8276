#pragma once

#include <cstdint>

#include "simulation/ValuesSystem/FloatValueModifier.h"
#include "simulation/ValuesSystem/ModifiableValueBase.h"

namespace FernDock::Scripts::ValuesSystem {

// A float value with modifiers: growth periods in milliseconds, the attack multiplier, a
// connection's charge speed.
class ModifiableFloatValue : public ModifiableValueBase<float, FloatValueModifier> {
public:
    ModifiableFloatValue() = default;
    explicit ModifiableFloatValue(float baseValue);

    // Single precision throughout, summed as (base + mods) + perks: the order changes the
    // rounding, and battles must come out the same on every build.
    void RecalculateFinalValue() override;

    // Counts the recalculations of every float value, so that a copy of a final value kept
    // elsewhere can tell it still holds: when the count has not moved, no value has changed.
    static std::uint64_t Changes() { return changes; }
    static void NoteChange() { ++changes; }

private:
    static inline std::uint64_t changes = 0;
};

}  // namespace FernDock::Scripts::ValuesSystem
