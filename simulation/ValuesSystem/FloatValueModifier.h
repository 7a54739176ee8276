#pragma once

#include "simulation/ValuesSystem/ValueModifier.h"

namespace FernDock::Scripts::ValuesSystem {

// A float modifier; a percentage is worked out in single precision.
class FloatValueModifier : public ValueModifier<float> {
public:
    static constexpr float DEFAULT_VALUE = 0.0f;

    using ValueModifier<float>::ValueModifier;

    float GetModifierValue(float baseValue) const override;
};

}  // namespace FernDock::Scripts::ValuesSystem
