#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// Slows the enemies' packets on the node's connections: a negative percent mod on the speed entry of
// the other end's owner, on every connection whose ends have different owners.
class NodeSlowModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeSlowModeEffect";

    NodeSlowModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    void Apply(MapNode& target) override;
    void Revert(MapNode& target) override;
    std::string_view TypeName() const override { return TYPE_NAME; }
};
