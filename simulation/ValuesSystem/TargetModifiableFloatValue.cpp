/*
 * Gives each key a value that reports its recalculations to one shared counter, through the
 * virtual hook the base class calls when creating entries.
 */
#include "simulation/ValuesSystem/TargetModifiableFloatValue.h"

namespace FernDock::Scripts::ValuesSystem {

namespace {

// An entry that counts its recalculations into its owner.
class CountedFloatValue : public ModifiableFloatValue {
public:
    explicit CountedFloatValue(std::uint32_t& changes) : changes(&changes) {}
    void RecalculateFinalValue() override {
        ModifiableFloatValue::RecalculateFinalValue();
        // Counts even when the result is the same: setting base 2 twice adds 2.
        ++*changes;
    }

private:
    std::uint32_t* changes;
};

}  // namespace

std::unique_ptr<ModifiableFloatValue> TargetModifiableFloatValue::MakeValue() {
    return std::make_unique<CountedFloatValue>(changes);
}

ModifiableFloatValue& TargetModifiableFloatValue::AddTarget(int id, float baseValue) {
    ModifiableFloatValue& value = AddTarget(id);
    // A new entry is first counted here, as creating it recalculates nothing.
    value.SetBaseValue(baseValue);
    return value;
}

}  // namespace FernDock::Scripts::ValuesSystem
