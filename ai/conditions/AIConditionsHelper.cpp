/*
 * Adds up the weights of a condition list, and brackets a decision with BeginScoring and
 * EndScoring. An empty list scores 0, and negative weights can pull the sum below zero.
 */
#include "ai/conditions/AIConditionsHelper.h"

namespace AISystem {

int AIConditionsHelper::CheckConditions(const MapNode* node, const MapNode* ownedNode, const NodeParent& actorParent,
                                        std::span<const std::unique_ptr<AICondition>> conditions) {
    int sum = 0;
    for (const auto& condition : conditions) sum += condition->Evaluate(node, ownedNode, actorParent);
    return sum;
}

// The span does not own the list, which must outlive the scope and not be resized meanwhile.
AIConditionsHelper::ScoringScope::ScoringScope(std::span<const std::unique_ptr<AICondition>> conditions,
                                               const NodeParent& actorParent)
    : conditions(conditions) {
    for (const auto& condition : conditions) condition->BeginScoring(actorParent);
}

AIConditionsHelper::ScoringScope::~ScoringScope() {
    for (const auto& condition : conditions) condition->EndScoring();
}

}  // namespace AISystem
