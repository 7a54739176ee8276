#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/NodeModeType.h"
#include "simulation/ChargeCollisions.h"
#include "simulation/modes/NodeProfileBase.h"

namespace engine {
class SettingsReader;
}

// The node mode profiles, the mode of a node placed in the editor and the distances at which
// packets arrive and meet, from the settings asset "NodeContentSettings". A mode without a
// profile is reported on load and is not available.
class NodeContentSettings {
public:
    static constexpr std::string_view kAssetName = "NodeContentSettings";

    // No profiles: every mode is unavailable.
    NodeContentSettings() { BuildIndex(); }
    NodeContentSettings(NodeModeType defaultType, std::vector<std::unique_ptr<NodeProfileBase>> profiles);
    NodeContentSettings(NodeContentSettings&&) noexcept = default;
    NodeContentSettings& operator=(NodeContentSettings&&) noexcept = default;

    // The shipped settings, read once; no profiles when the file is missing or broken.
    static const NodeContentSettings& Instance();
    static NodeContentSettings Read(engine::SettingsReader& reader);

    NodeModeType DefaultType() const { return defaultType; }
    const ChargeCollisionRules& ChargeCollisions() const { return chargeCollisions; }
    void SetChargeCollisions(ChargeCollisionRules rules) { chargeCollisions = rules; }
    const std::vector<std::unique_ptr<NodeProfileBase>>& NodeModeProfiles() const { return nodeModeProfiles; }

    // The first profile of the mode, or none.
    const NodeProfileBase* GetNodeProfileByModeType(NodeModeType modeType) const;
    const NodeProfileBase* GetDefaultProfile() const { return GetNodeProfileByModeType(defaultType); }
    std::vector<std::string> GetAllProfilesType() const;
    int GetNodeModeIndex(NodeModeType modeType) const;

private:
    void BuildIndex();

    NodeModeType defaultType = NodeModeType::NORMAL;
    ChargeCollisionRules chargeCollisions;
    std::vector<std::unique_ptr<NodeProfileBase>> nodeModeProfiles;
    // Position of each mode's first profile, -1 for none.
    std::array<int, std::size(kAllNodeModeTypes)> firstProfileOfMode{};
};
