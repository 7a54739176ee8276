#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "common/IIDEquatable.h"
#include "simulation/ValuesSystem/ValueText.h"

namespace FernDock::Scripts::ValuesSystem {

// One additive contribution to a modifiable value. It carries the id of the source that added
// it (a parent id for perks, a mode effect's id for mods) so that source can later take back
// exactly what it put there.
template <class T>
class ValueModifier : public IIDEquatable {
public:
    // Kept 32 bits wide like the stored data; a stored value outside the named ones contributes 0.
    enum class ModifierType : std::int32_t {
        NORMAL = 0,
        PERCENT = 1,
    };

    ValueModifier(T modifierValue, int sourceId, ModifierType modType)
        : modifierValue(modifierValue), sourceId(sourceId), modType(modType) {}

    virtual std::string ToString() const;
    int ID() const override { return sourceId; }
    bool IDEqual(int otherId) const override { return otherId == sourceId; }
    virtual T GetModifierValue(T baseValue) const = 0;

    T ModifierValue() const { return modifierValue; }
    void SetModifierValue(T value) { modifierValue = value; }
    int SourceId() const { return sourceId; }
    void SetSourceId(int value) { sourceId = value; }
    ModifierType ModType() const { return modType; }
    void SetModType(ModifierType value) { modType = value; }

    // The enumeration name; a value without a name is written as its number.
    static std::string ModifierTypeText(ModifierType type);

protected:
    T modifierValue;
    int sourceId;
    ModifierType modType;
};

template <class T>
std::string ValueModifier<T>::ToString() const {
    return fmt::format("[Modifier - source: {0}, type: {1}, value: {2}]", sourceId, ModifierTypeText(modType),
                       ValueText(modifierValue));
}

template <class T>
std::string ValueModifier<T>::ModifierTypeText(ModifierType type) {
    switch (type) {
        case ModifierType::NORMAL: return "NORMAL";
        case ModifierType::PERCENT: return "PERCENT";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace FernDock::Scripts::ValuesSystem
