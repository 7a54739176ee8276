/*
 * Holds a node's charge and shields between zero and limits worked out afresh on each write from
 * the modifiers plus the current mode's share. Growth, sending, absorbing and mode changes all end
 * in SetChargeValue or SetShieldsValue, which clamp, store and then notify. Time comes in through
 * RefreshValues, where charge and shields each run their own counter against their own period. For
 * a hostile packet, CheckValueTakeover gives the verdict, and CalculateChargeValueAfterTakeover or
 * SubstractReceivedChargeValue does the arithmetic for the two outcomes.
 */
#include "simulation/NodeValues.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "common/Constants.h"
#include "simulation/ValuesSystem/IntArithmetic.h"

using FernDock::Scripts::ValuesSystem::TruncateToInt;
using FernDock::Scripts::ValuesSystem::WrappingAdd;
using FernDock::Scripts::ValuesSystem::WrappingSub;

NodeValues::Modifiers::Modifiers()
    : shieldsLimitModifier(Constants::SHIELDS_DEFAULT_VALUE),
      chargeLimitModifier(Constants::CHARGE_DEFAULT_VALUE),
      shieldsRegenerationMsModifier(static_cast<float>(Constants::SHIELDS_REGEN_MS_DEFAULT)),
      chargeRegenerationMsModifier(static_cast<float>(Constants::CHARGE_REGEN_MS_DEFAULT)),
      attackChargeValueModifier(static_cast<float>(Constants::CHARGE_ATTACK_MODIFIER_DEFAULT)) {}

std::string NodeValues::Modifiers::ToString() const {
    return fmt::format(
        "[ShieldsLimitModifier: {0} \n ChargeLimitModifier: {1} \n ShieldsRegenerationMsModifier: {2} \n "
        "ChargeRegenerationMsModifier: {3} \n AttackChargeValueModifier: {4} \n]",
        shieldsLimitModifier.ToString(), chargeLimitModifier.ToString(), shieldsRegenerationMsModifier.ToString(),
        chargeRegenerationMsModifier.ToString(), attackChargeValueModifier.ToString());
}

// Delegating to the five-field constructor leaves every other member at its default, so a field
// added to the class is not copied until it is passed on here.
NodeValues::NodeValues(const NodeValues& source)
    : NodeValues(source.profileModeType, source.chargeValue, source.currentShields, source.chargeTimeCounter,
                 source.shieldsTimeCounter) {}

NodeValues::NodeValues(NodeModeType profileModeType, int chargeValue, int currentShields, float chargeTimeCounter,
                       float shieldsTimeCounter)
    : profileModeType(profileModeType),
      chargeValue(chargeValue),
      currentShields(currentShields),
      chargeTimeCounter(chargeTimeCounter),
      shieldsTimeCounter(shieldsTimeCounter) {}

// The upper bound is applied first and zero last, so even a negative limit stores zero. With a
// limit of 50, a request for 70 stores 50 and one for -3 stores 0. The value is in place before
// the callback runs, and the event follows; both receive the stored amount, not the requested one.
void NodeValues::SetChargeValue(int value) {
    int stored = std::min(value, GetChargeMaxValue());
    if (stored <= 0) stored = 0;
    chargeValue = stored;
    if (OnChargeValueChanged) OnChargeValueChanged(stored);
    OnValueChanged.Raise(stored);
}

// Clamps like SetChargeValue, but tells only the single listener: OnValueChanged is raised for
// charge alone.
void NodeValues::SetShieldsValue(int value) {
    int stored = std::min(value, GetShieldsMaxValue());
    if (stored <= 0) stored = 0;
    currentShields = stored;
    if (OnShieldsChanged) OnShieldsChanged(stored);
}

void NodeValues::AddChargeValue(int value) { SetChargeValue(WrappingAdd(chargeValue, value)); }

void NodeValues::SubstractCharge(int value) { SetChargeValue(WrappingSub(chargeValue, value)); }

void NodeValues::SubstractShields(int value) { SetShieldsValue(value >= currentShields ? 0 : currentShields - value); }

void NodeValues::IncreaseChargeValue() { SetChargeValue(WrappingAdd(chargeValue, 1)); }

void NodeValues::IncreaseShieldsValue() { SetShieldsValue(WrappingAdd(currentShields, 1)); }

// Computed on each call, so a changed modifier counts at the next write; charge already stored
// above a lowered limit stays there until a setter or RefreshLimits runs.
int NodeValues::GetChargeMaxValue() const {
    return WrappingAdd(valuesModifiers.ChargeLimitModifier().FinalValue(), ModeChargeLimit());
}

int NodeValues::GetShieldsMaxValue() const {
    return WrappingAdd(valuesModifiers.ShieldsLimitModifier().FinalValue(), ModeShieldsLimit());
}

int NodeValues::GetTotalValue() const { return WrappingAdd(chargeValue, currentShields); }

int NodeValues::GetChargePercent(float chargeFactorNormalized) const {
    return TruncateToInt(std::floor(static_cast<float>(chargeValue) * chargeFactorNormalized));
}

// The node loses the unscaled amount; the multiplier touches only the returned value. With charge
// 15, factor 0.5 and multiplier 1.5, 7.5 is floored to 7 and the node keeps 8; the call returns 7
// for the same parent, or 10 (10.5 truncated) for another.
int NodeValues::ExtractChargeValue(float chargeFactorNormalized, bool isSendBetweenSameParent) {
    const int extracted = GetChargePercent(chargeFactorNormalized);
    SetChargeValue(WrappingSub(chargeValue, extracted));
    if (isSendBetweenSameParent) return extracted;
    return TruncateToInt(AttackMultiplier() * static_cast<float>(extracted));
}

// A tie takes the node: 15 against charge 10 and shields 5 succeeds and leaves a charge of 0.
bool NodeValues::CheckValueTakeover(int value) const { return value >= GetTotalValue(); }

int NodeValues::CalculateChargeValueAfterTakeover(int value) const {
    return WrappingSub(WrappingSub(value, currentShields), chargeValue);
}

// The charge is what remains of the old total once the packet and the surviving shields are taken
// off, so shieldsBefore must be read before SetShieldsValue and currentShields after it. With
// shields 5 and charge 10, a packet of 8 leaves shields 0 and charge 7; a packet of 3 leaves
// shields 2 and charge 10.
void NodeValues::SubstractReceivedChargeValue(int value) {
    const int shieldsBefore = currentShields;
    SetShieldsValue(value >= shieldsBefore ? 0 : shieldsBefore - value);
    SetChargeValue(WrappingSub(WrappingSub(WrappingAdd(shieldsBefore, chargeValue), value), currentShields));
}

// The mode values must be stored before RefreshLimits, or the clamping would use the former mode's
// limits. The time counters are kept, so progress towards the next unit carries over to the new
// period.
void NodeValues::SetNodeMode(NodeModeType modeType, const NodeModeValues& modeValues) {
    profileModeType = modeType;
    currentModeValues = modeValues;
    RefreshLimits();
}

void NodeValues::RefreshLimits() {
    SetShieldsValue(currentShields);
    SetChargeValue(chargeValue);
}

void NodeValues::RefreshValues(float deltaTimeMs) {
    RefreshChargeValue(deltaTimeMs);
    RefreshShieldsValue(deltaTimeMs);
}

// With a period of 1000 ms, a counter at 900 and a step of 250 give one unit and the counter
// restarts at 0, not 150. At the limit the setter still runs once a period, so listeners hear an
// unchanged value.
void NodeValues::RefreshChargeValue(float deltaTimeMs) {
    const float periodMs = ChargeGrowthPeriodMs();
    chargeTimeCounter += deltaTimeMs;
    if (chargeTimeCounter >= periodMs) {
        SetChargeValue(WrappingAdd(chargeValue, 1));
        chargeTimeCounter = 0.0f;
    }
}

void NodeValues::RefreshShieldsValue(float deltaTimeMs) {
    const float periodMs = ShieldsGrowthPeriodMs();
    shieldsTimeCounter += deltaTimeMs;
    if (shieldsTimeCounter >= periodMs) {
        SetShieldsValue(WrappingAdd(currentShields, 1));
        shieldsTimeCounter = 0.0f;
    }
}

void NodeValues::SetListeners(ValueCallback onChargeChangedCallback, ValueCallback onShieldsChangeCallback) {
    OnChargeValueChanged = std::move(onChargeChangedCallback);
    OnShieldsChanged = std::move(onShieldsChangeCallback);
}

std::string NodeValues::ToString() const { return valuesModifiers.ToString(); }

// The mode's delay is added after FinalValue, so the modifiers do not scale it.
float NodeValues::ChargeGrowthPeriodMs() const {
    return valuesModifiers.ChargeRegenerationMsModifier().FinalValue() + ModeChargeDelayMs();
}

float NodeValues::ShieldsGrowthPeriodMs() const {
    return valuesModifiers.ShieldsRegenerationMsModifier().FinalValue() + ModeShieldsDelayMs();
}

float NodeValues::AttackMultiplier() const { return valuesModifiers.AttackChargeValueModifier().FinalValue(); }
