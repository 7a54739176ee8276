#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/NodeModeType.h"
#include "engine/core/Event.h"
#include "simulation/ValuesSystem/ModifiableFloatValue.h"
#include "simulation/ValuesSystem/ModifiableIntValue.h"
#include "simulation/modes/NodeModeValues.h"

// A node's charge and shields, the counters that grow them, the limits and periods its mode and
// its owner's perks give it, and the arithmetic of sending and absorbing charge. It knows
// nothing of the map: the node feeds it time, incoming charge and modes.
//
// Charge and shields change only through the clamping setters, which notify on every call,
// also when the value stays the same (drawings rely on it to refresh).
class NodeValues {
public:
    using ModifiableIntValue = FernDock::Scripts::ValuesSystem::ModifiableIntValue;
    using ModifiableFloatValue = FernDock::Scripts::ValuesSystem::ModifiableFloatValue;

    // The five tunable values of a node. Never saved: perks and the mode's effect put their
    // modifiers back whenever a node is built.
    class Modifiers {
    public:
        Modifiers();

        ModifiableIntValue& ShieldsLimitModifier() { return shieldsLimitModifier; }
        const ModifiableIntValue& ShieldsLimitModifier() const { return shieldsLimitModifier; }
        ModifiableIntValue& ChargeLimitModifier() { return chargeLimitModifier; }
        const ModifiableIntValue& ChargeLimitModifier() const { return chargeLimitModifier; }
        ModifiableFloatValue& ShieldsRegenerationMsModifier() { return shieldsRegenerationMsModifier; }
        const ModifiableFloatValue& ShieldsRegenerationMsModifier() const { return shieldsRegenerationMsModifier; }
        ModifiableFloatValue& ChargeRegenerationMsModifier() { return chargeRegenerationMsModifier; }
        const ModifiableFloatValue& ChargeRegenerationMsModifier() const { return chargeRegenerationMsModifier; }
        ModifiableFloatValue& AttackChargeValueModifier() { return attackChargeValueModifier; }
        const ModifiableFloatValue& AttackChargeValueModifier() const { return attackChargeValueModifier; }

        std::string ToString() const;

    private:
        ModifiableIntValue shieldsLimitModifier;
        ModifiableIntValue chargeLimitModifier;
        ModifiableFloatValue shieldsRegenerationMsModifier;
        ModifiableFloatValue chargeRegenerationMsModifier;
        ModifiableFloatValue attackChargeValueModifier;
    };

    // A single listener, replaced by SetListeners; an empty one does nothing.
    using ValueCallback = std::function<void(int)>;

    NodeValues() = default;
    // Copies only the five persisted fields: the copy gets fresh modifiers, no mode values and
    // no listeners. Explicit, so that a partial copy is never made by accident.
    explicit NodeValues(const NodeValues& source);
    // Restores the persisted fields as they were saved, without clamping: the limits are known
    // only once perks and the mode are applied again.
    NodeValues(NodeModeType profileModeType, int chargeValue, int currentShields, float chargeTimeCounter,
               float shieldsTimeCounter);
    // Moving keeps everything, so containers of records can grow without losing state.
    NodeValues(NodeValues&&) noexcept = default;
    NodeValues& operator=(const NodeValues&) = delete;
    NodeValues& operator=(NodeValues&&) noexcept = default;
    ~NodeValues() = default;

    NodeModeType ProfileModeType() const { return profileModeType; }
    void SetProfileModeType(NodeModeType value) { profileModeType = value; }
    int ChargeValue() const { return chargeValue; }
    int CurrentShields() const { return currentShields; }
    float ChargeTimeCounter() const { return chargeTimeCounter; }
    float ShieldsTimeCounter() const { return shieldsTimeCounter; }

    // None until the first mode is set.
    const NodeModeValues* CurrentModeValues() const { return currentModeValues ? &*currentModeValues : nullptr; }
    NodeModeValues* CurrentModeValues() { return currentModeValues ? &*currentModeValues : nullptr; }
    // Stores without clamping; SetNodeMode also clamps and notifies.
    void SetCurrentModeValues(const NodeModeValues& modeValues) { currentModeValues = modeValues; }
    Modifiers& ValuesModifiers() { return valuesModifiers; }
    const Modifiers& ValuesModifiers() const { return valuesModifiers; }

    void SetChargeValue(int value);
    void SetShieldsValue(int value);
    void AddChargeValue(int value);
    void SubstractCharge(int value);
    void SubstractShields(int value);
    void IncreaseChargeValue();
    void IncreaseShieldsValue();

    int GetChargeMaxValue() const;
    int GetShieldsMaxValue() const;
    // What an attacker must bring to take the node.
    int GetTotalValue() const;
    int GetChargePercent(float chargeFactorNormalized) const;
    // Takes floor(charge x factor) off the node and returns what goes on the wire: scaled by the
    // attack multiplier only when it travels to another parent.
    int ExtractChargeValue(float chargeFactorNormalized, bool isSendBetweenSameParent);

    bool CheckValueTakeover(int value) const;
    int CalculateChargeValueAfterTakeover(int value) const;
    // Absorbs a hostile packet too small to take the node: shields first, then charge.
    void SubstractReceivedChargeValue(int value);

    void SetNodeMode(NodeModeType modeType, const NodeModeValues& modeValues);
    void RefreshLimits();

    void RefreshValues(float deltaTimeMs);
    // At most one unit per call; time beyond the period is dropped.
    void RefreshChargeValue(float deltaTimeMs);
    void RefreshShieldsValue(float deltaTimeMs);

    void SetListeners(ValueCallback onChargeChangedCallback, ValueCallback onShieldsChangeCallback);

    std::string ToString() const;

    engine::Event<int> OnValueChanged;

private:
    // A record used before its first mode counts the mode's share as zero instead of failing.
    int ModeChargeLimit() const { return currentModeValues ? currentModeValues->ChargeLimit() : 0; }
    int ModeShieldsLimit() const { return currentModeValues ? currentModeValues->ShieldsLimit() : 0; }
    float ModeChargeDelayMs() const { return currentModeValues ? currentModeValues->ChargeDelayMs() : 0.0f; }
    float ModeShieldsDelayMs() const {
        return currentModeValues ? currentModeValues->ShieldsRegenerationDelayMs() : 0.0f;
    }
    float ChargeGrowthPeriodMs() const;
    float ShieldsGrowthPeriodMs() const;
    float AttackMultiplier() const;

    NodeModeType profileModeType = NodeModeType::DEFAULT;
    int chargeValue = 0;
    int currentShields = 0;
    float chargeTimeCounter = 0.0f;
    float shieldsTimeCounter = 0.0f;

    std::optional<NodeModeValues> currentModeValues;
    Modifiers valuesModifiers;
    ValueCallback OnChargeValueChanged;
    ValueCallback OnShieldsChanged;
};
