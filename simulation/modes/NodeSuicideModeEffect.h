#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// Spends the node's charge at once on every enemy node of the map, then falls back to NORMAL. It
// goes off once: the copy that went off does nothing when applied or refreshed again.
class NodeSuicideModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeSuicideModeEffect";
    static constexpr int AFTER_SUICIDE_VALUE = 0;

    NodeSuicideModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    void Apply(MapNode& target) override;
    // A node saved in this mode had found no enemy to spend its charge on (one that went off is
    // back in NORMAL): it keeps waiting until a neighbour's change refreshes it.
    void Restore(MapNode&) override {}
    std::string_view TypeName() const override { return TYPE_NAME; }

    bool HasGoneOff() const { return hasGoneOff; }

private:
    bool hasGoneOff = false;
};
