#pragma once

#include "simulation/ValuesSystem/TargetModifiableFloatValue.h"

class NodeParent;

// Per parent, the speed of that parent's packets on one connection, in map units per second.
// Entries follow the owners of the connection's two ends.
class ConnectionValues {
public:
    using TargetModifiableFloatValue = FernDock::Scripts::ValuesSystem::TargetModifiableFloatValue;

    // Whatever perks and modes add up to, a packet flies within these (map units per second): a
    // tenth of the base speed, so that every packet gets where it goes, and ten times the base.
    static constexpr float MIN_SPEED = 0.5f;
    static constexpr float MAX_SPEED = 50.0f;

    TargetModifiableFloatValue& Speed() { return speed; }
    const TargetModifiableFloatValue& Speed() const { return speed; }

    // A new entry with the base speed, or an existing one reset to it with its mods kept; the
    // parent's speed perks are put on it.
    void RegisterParent(NodeParent& parent);
    void RegisterParents(NodeParent* first, NodeParent* second);
    void UnregisterParent(int parentId);
    // The parent's connection-speed perks as its entry's perk modifiers (normal and percent),
    // held once however often they are applied; nothing when the parent has no entry here.
    void ApplyParentPerks(NodeParent& parent);
    // The final speed of the parent's packets here, held within MIN_SPEED and MAX_SPEED; the
    // base speed when it has no entry.
    float GetSpeed(int parentId) const;

private:
    TargetModifiableFloatValue speed;
};
