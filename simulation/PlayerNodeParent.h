#pragma once

#include <functional>
#include <memory>

#include "simulation/NodeParent.h"

// The player's side when parents are restored from a scenario: at battle start it takes the
// player's own perk values (raised by the technology tree) instead of what the scenario stored.
class PlayerNodeParent : public NodeParent {
public:
    // Where the player's own perk values come from. The player manager installs itself here;
    // until one does (or when it answers none) the scenario's values stay.
    using PlayerValuesQuery = std::function<std::shared_ptr<ParentValues>()>;

    using NodeParent::NodeParent;
    explicit PlayerNodeParent(const NodeParent& source) : NodeParent(source) {}

    void Initialize(OnNodesEmptyCalback onNodesEmpty) override;

    static void SetPlayerValuesQuery(PlayerValuesQuery query);

private:
    static PlayerValuesQuery& Query();
};
