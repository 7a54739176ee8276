#pragma once

#include <memory>
#include <string>

#include "common/NodeModeType.h"
#include "simulation/modes/NodeModeEffectBase.h"
#include "simulation/modes/NodeModeValues.h"

namespace engine {
class SettingsReader;
}

// One node mode as content: its limits and delays, price, icon, drawing and effect template.
class NodeProfileBase {
public:
    struct Costs {
        int chargeCost = 0;
        int ChargeCost() const { return chargeCost; }
    };

    NodeProfileBase();
    NodeProfileBase(NodeModeType modeType, NodeModeValues values, std::unique_ptr<NodeModeEffectBase> effect,
                    int chargeCost = 0);

    NodeModeType ModeType() const { return modeType; }
    const std::string& ModeNameKey() const { return modeNameKey; }
    // The mode's button icon; the player is offered only profiles that have one.
    const std::string& Icon() const { return icon; }
    const Costs& ProfileCost() const { return profileCost; }
    const NodeModeValues& Values() const { return values; }
    // The name of the mode drawing's template.
    const std::string& VisualizationPrefab() const { return visualizationPrefab; }
    const NodeModeEffectBase& ModeEffect() const { return *modeEffect; }

    NodeModeValues GetValues() const { return values; }
    std::unique_ptr<NodeModeEffectBase> GetModeEffect() const { return modeEffect->Copy(); }
    const std::string& GetVisualization() const { return visualizationPrefab; }

    void SetVisualizationPrefab(std::string name) { visualizationPrefab = std::move(name); }
    void SetIcon(std::string name) { icon = std::move(name); }

    // None when "modeType" is missing or names no mode (reported); other bad fields are
    // reported and take their defaults.
    static std::unique_ptr<NodeProfileBase> Read(engine::SettingsReader& reader);

private:
    NodeModeType modeType = NodeModeType::DEFAULT;
    std::string modeNameKey;
    std::string icon;
    Costs profileCost;
    NodeModeValues values;
    std::string visualizationPrefab;
    std::unique_ptr<NodeModeEffectBase> modeEffect;
};
