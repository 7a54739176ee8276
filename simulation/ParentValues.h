#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "common/NodeModeType.h"
#include "simulation/ValuesSystem/SplittedFloatValue.h"
#include "simulation/ValuesSystem/SplittedIntValue.h"

class MapNode;

// A parent's perks: what it adds to every node it owns (and, for connection speed, to its
// packets), plus the modes its AI may buy.
class ParentValues {
public:
    using SplittedIntValue = FernDock::Scripts::ValuesSystem::SplittedIntValue;
    using SplittedFloatValue = FernDock::Scripts::ValuesSystem::SplittedFloatValue;

    SplittedIntValue& ChargeCapacityPerksValue() { return chargeCapacityPerksValue; }
    const SplittedIntValue& ChargeCapacityPerksValue() const { return chargeCapacityPerksValue; }
    SplittedFloatValue& ChargeRegenMsPerksValue() { return chargeRegenMsPerksValue; }
    const SplittedFloatValue& ChargeRegenMsPerksValue() const { return chargeRegenMsPerksValue; }
    SplittedIntValue& ShieldsCapacityPerksValue() { return shieldsCapacityPerksValue; }
    const SplittedIntValue& ShieldsCapacityPerksValue() const { return shieldsCapacityPerksValue; }
    SplittedFloatValue& ShieldsRegenMsPerksValue() { return shieldsRegenMsPerksValue; }
    const SplittedFloatValue& ShieldsRegenMsPerksValue() const { return shieldsRegenMsPerksValue; }
    SplittedFloatValue& ConnectionSpeedPerksValue() { return connectionSpeedPerksValue; }
    const SplittedFloatValue& ConnectionSpeedPerksValue() const { return connectionSpeedPerksValue; }
    SplittedFloatValue& AttackMultiplierPerksValue() { return attackMultiplierPerksValue; }
    const SplittedFloatValue& AttackMultiplierPerksValue() const { return attackMultiplierPerksValue; }
    std::vector<NodeModeType>& AvailableModes() { return availableModes; }
    const std::vector<NodeModeType>& AvailableModes() const { return availableModes; }

    // Ten perk modifiers of source parentId, amounts copied now; zero amounts are added too.
    void ApplyModifiers(MapNode& target, int parentId) const;
    void RemoveModifiers(MapNode& target, int parentId) const;

    // Every perk value is finite. A mode without a profile is left to the places that look its
    // profile up.
    template <class Archive>
    bool Fields(Archive& a);

private:
    SplittedIntValue chargeCapacityPerksValue;
    SplittedFloatValue chargeRegenMsPerksValue;
    SplittedIntValue shieldsCapacityPerksValue;
    SplittedFloatValue shieldsRegenMsPerksValue;
    SplittedFloatValue connectionSpeedPerksValue;
    SplittedFloatValue attackMultiplierPerksValue;
    std::vector<NodeModeType> availableModes;
};
