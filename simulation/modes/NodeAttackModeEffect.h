#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// Makes the node's packets toward other parents heavier: a percent mod on its attack multiplier.
class NodeAttackModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeAttackModeEffect";

    NodeAttackModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    void Apply(MapNode& target) override;
    void Revert(MapNode& target) override;
    std::string_view TypeName() const override { return TYPE_NAME; }
};
