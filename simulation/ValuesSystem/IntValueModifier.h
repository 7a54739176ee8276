#pragma once

#include "simulation/ValuesSystem/ValueModifier.h"

namespace FernDock::Scripts::ValuesSystem {

// An int modifier. A percentage is worked out in single precision and truncated toward zero on
// its own, before it is summed with the others.
class IntValueModifier : public ValueModifier<int> {
public:
    static constexpr int DEFAULT_VALUE = 0;

    using ValueModifier<int>::ValueModifier;

    int GetModifierValue(int baseValue) const override;
};

}  // namespace FernDock::Scripts::ValuesSystem
