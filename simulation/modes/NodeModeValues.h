#pragma once

// The additive limits and growth delays a node mode gives a node. A mode profile hands out a
// fresh copy to every node that enters the mode, so nodes never share one with the profile.
class NodeModeValues {
public:
    NodeModeValues() = default;
    NodeModeValues(int shieldsLimit, float shieldsRegenerationDelayMs, float chargeGrowthDelayMs, int chargeLimit);

    int ShieldsLimit() const { return shieldsLimit; }
    void SetShieldsLimit(int value) { shieldsLimit = value; }
    float ShieldsRegenerationDelayMs() const { return shieldsRegenerationDelayMs; }
    void SetShieldsRegenerationDelayMs(float value) { shieldsRegenerationDelayMs = value; }
    float ChargeDelayMs() const { return chargeGrowthDelayMs; }
    void SetChargeDelayMs(float value) { chargeGrowthDelayMs = value; }
    int ChargeLimit() const { return chargeLimit; }
    void SetChargeLimit(int value) { chargeLimit = value; }

    bool operator==(const NodeModeValues&) const = default;

private:
    int shieldsLimit = 0;
    float shieldsRegenerationDelayMs = 0.0f;
    float chargeGrowthDelayMs = 0.0f;
    int chargeLimit = 0;
};
