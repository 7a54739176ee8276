#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// The first hostile packet of any size is discarded: the node comes back with a set charge in
// NORMAL mode instead of being taken.
class NodeSecondChanceModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeSecondChanceModeEffect";

    NodeSecondChanceModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    bool CheckTakeoverPossible(MapNode& target) override;

    int ChargeAfterRespawn() const { return chargeAfterRespawn; }
    void SetChargeAfterRespawn(int value) { chargeAfterRespawn = value; }
    std::string_view TypeName() const override { return TYPE_NAME; }

protected:
    void ReadOwnFields(engine::SettingsReader& reader) override;

private:
    int chargeAfterRespawn = 0;
};
