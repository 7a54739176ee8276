#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ai/conditions/AICondition.h"

namespace AISystem {

using AIConditionList = std::vector<std::unique_ptr<AICondition>>;

// Sums weighted conditions, and opens the scoring of one decision over a list.
class AIConditionsHelper {
public:
    static int CheckConditions(const MapNode* node, const MapNode* ownedNode, const NodeParent& actorParent,
                               std::span<const std::unique_ptr<AICondition>> conditions);

    // Lets the list's conditions compute once what every candidate of a decision shares.
    class ScoringScope {
    public:
        ScoringScope(std::span<const std::unique_ptr<AICondition>> conditions, const NodeParent& actorParent);
        ~ScoringScope();
        ScoringScope(const ScoringScope&) = delete;
        ScoringScope& operator=(const ScoringScope&) = delete;

    private:
        std::span<const std::unique_ptr<AICondition>> conditions;
    };
};

}  // namespace AISystem
