/*
 * Adds to the base effect a strength of its own, read from content beside the base's percent
 * factor and used in its place when the mods are made. Copying, applying and reverting are
 * overridden, while refreshing stays with the base.
 */
#pragma once

#include "simulation/modes/NodeModeEffectBase.h"

// Lengthens the charge growth of the node's enemy, non-neutral neighbours with a percent mod.
class NodeParasiteModeEffect : public NodeModeEffectBase {
public:
    static constexpr std::string_view TYPE_NAME = "NodeParasiteModeEffect";

    NodeParasiteModeEffect();

    std::unique_ptr<NodeModeEffectBase> Copy() const override;
    void Apply(MapNode& target) override;
    void Revert(MapNode& target) override;

    float ProductivityModifierPercent() const { return productivityModifierPercent; }
    void SetProductivityModifierPercent(float value) { productivityModifierPercent = value; }
    std::string_view TypeName() const override { return TYPE_NAME; }

protected:
    void ReadOwnFields(engine::SettingsReader& reader) override;

private:
    float productivityModifierPercent = 0.0f;
};
