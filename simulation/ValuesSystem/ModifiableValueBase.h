#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/IIDEquatable.h"
#include "simulation/ValuesSystem/InlineList.h"
#include "simulation/ValuesSystem/ValueText.h"

namespace FernDock::Scripts::ValuesSystem {

// A base value plus two lists of additive modifiers: perks (source: the owning parent's id) and
// mods (source: a mode effect's id). Keeping the lists apart lets a parent and an effect each
// take back what they added without touching the other's. Modifiers are small, so the lists
// hold them by value, in insertion order.
//
// Only the operations recompute FinalValue; the raw property setters (SetPerksModifiers,
// SetModsModifiers, StoreBaseValue, SetFinalValue) store and nothing else.
template <class T, class U>
class ModifiableValueBase {
public:
    ModifiableValueBase() = default;
    ModifiableValueBase(const ModifiableValueBase&) = default;
    ModifiableValueBase(ModifiableValueBase&&) noexcept = default;
    ModifiableValueBase& operator=(const ModifiableValueBase&) = default;
    ModifiableValueBase& operator=(ModifiableValueBase&&) noexcept = default;
    virtual ~ModifiableValueBase() = default;

    virtual std::string ToString() const;
    virtual void RecalculateFinalValue() = 0;
    virtual void Reset();

    // A node's owner puts two perks on each value: they stay inside the value.
    using PerksList = InlineList<U, 2>;

    const PerksList& PerksModifiers() const { return perksModifiers; }
    void SetPerksModifiers(const std::vector<U>& modifiers) { perksModifiers = PerksList(modifiers); }
    const std::vector<U>& ModsModifiers() const { return modsModifiers; }
    void SetModsModifiers(std::vector<U> modifiers) { modsModifiers = std::move(modifiers); }
    T BaseValue() const { return baseValue; }
    void StoreBaseValue(T value) { baseValue = value; }
    T FinalValue() const { return finalValue; }
    void SetFinalValue(T value) { finalValue = value; }

    void SetBaseValue(T value);
    void AddPerksModifier(const U& modifier);
    void AddModsModifier(const U& modifier);
    void RemovePerksModifier(int sourceId);
    void RemoveModsModifier(int sourceId);
    void RemoveAllPerksModifiers(int sourceId);
    void RemoveAllModsModifiers(int sourceId);
    bool HasModifiers() const { return !perksModifiers.empty() || !modsModifiers.empty(); }

protected:
    // The constructor taking a base value lives in the concrete classes: it must recompute, and
    // a virtual call from this constructor would not reach their RecalculateFinalValue.

    PerksList perksModifiers;
    std::vector<U> modsModifiers;
    T baseValue{};
    T finalValue{};
};

template <class T, class U>
std::string ModifiableValueBase<T, U>::ToString() const {
    std::string text = fmt::format("[Base: {0}; Final: {1}] \n", ValueText(baseValue), ValueText(finalValue));
    text += "MODS \n";
    for (const U& modifier : modsModifiers) {
        text += fmt::format("[Mod: {0}] \n", modifier.ToString());
    }
    text += "PERKS \n";
    for (const U& modifier : perksModifiers) {
        text += fmt::format("[Perk: {0}] \n", modifier.ToString());
    }
    return text;
}

template <class T, class U>
void ModifiableValueBase<T, U>::Reset() {
    perksModifiers.clear();
    modsModifiers.clear();
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::SetBaseValue(T value) {
    baseValue = value;
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::AddPerksModifier(const U& modifier) {
    perksModifiers.push_back(modifier);
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::AddModsModifier(const U& modifier) {
    modsModifiers.push_back(modifier);
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::RemovePerksModifier(int sourceId) {
    RemoveElementByID(perksModifiers, sourceId);
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::RemoveModsModifier(int sourceId) {
    RemoveElementByID(modsModifiers, sourceId);
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::RemoveAllPerksModifiers(int sourceId) {
    RemoveAllElementsByID(perksModifiers, sourceId);
    RecalculateFinalValue();
}

template <class T, class U>
void ModifiableValueBase<T, U>::RemoveAllModsModifiers(int sourceId) {
    RemoveAllElementsByID(modsModifiers, sourceId);
    RecalculateFinalValue();
}

}  // namespace FernDock::Scripts::ValuesSystem
