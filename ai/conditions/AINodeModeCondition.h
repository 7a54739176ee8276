#pragma once

#include "ai/conditions/AIConditionsHelper.h"
#include "common/NodeModeType.h"

class MapNode;
class NodeParent;

namespace AISystem {

// Rates how well one of a parent's own nodes suits a node mode: the sum of the weights of
// the mode's conditions that hold for the node.
class AINodeModeCondition {
public:
    static constexpr float PRICE_MULTIPLY_FACTOR = 1.5f;

    virtual ~AINodeModeCondition() = default;

    virtual NodeModeType ModeType() const = 0;
    virtual void InitializeConditions() = 0;
    virtual int GetNodePotential(const MapNode& node, const NodeParent& parent) const;
    virtual bool CanBuyMode(const MapNode& node, int cost) const;

    const AIConditionList& Conditions() const { return conditions; }

protected:
    // Subclasses call InitializeConditions from their own constructors: a base constructor
    // cannot reach an override.
    AINodeModeCondition() = default;

    AIConditionList conditions;
};

}  // namespace AISystem
