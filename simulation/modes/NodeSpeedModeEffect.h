#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// Speeds up the owner's packets on every connection of the node, in both directions.
class NodeSpeedModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeSpeedModeEffect";

    NodeSpeedModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    void Apply(MapNode& target) override;
    void Revert(MapNode& target) override;
    std::string_view TypeName() const override { return TYPE_NAME; }
};
