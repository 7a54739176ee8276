/*
 * Tests one owned node and combines the weighted results into a rating for each special mode. Each
 * rating fills its list in InitializeConditions, and the inherited GetNodePotential later sums the
 * weights of the tests that hold. All but one of the tests look at the rated node alone; the
 * retake test also needs the enemy nodes, so it can cache a summary of them between BeginScoring
 * and EndScoring.
 */
#include "ai/conditions/AINodeModeConditions_Structure.h"

#include <memory>

#include "ai/AINodeQueries.h"
#include "simulation/MapNode.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsManager.h"

namespace AISystem {

namespace {

// Compared with a strict greater-than, so a node needs at least three such connections.
constexpr int kManyConnections = 2;

template <class Condition>
void Add(AIConditionList& list, int weight) {
    list.push_back(std::make_unique<Condition>(weight));
}

}  // namespace

using Structure = AINodeModeConditions_Structure;

bool Structure::CheckHasMultiplyOwnConnectionsAICondition::CheckCondition(const MapNode*, const MapNode* ownedNode,
                                                                          const NodeParent&) const {
    return ownedNode != nullptr && NodeQueries::CountAllyConnections(*ownedNode) > kManyConnections;
}

bool Structure::CheckHasMultiplyEnemyConnectionsAICondition::CheckCondition(const MapNode*, const MapNode* ownedNode,
                                                                            const NodeParent&) const {
    return ownedNode != nullptr && NodeQueries::CountEnemyConnections(*ownedNode) > kManyConnections;
}

bool Structure::CheckHasOnlyAllyConnectionsAICondition::CheckCondition(const MapNode*, const MapNode* ownedNode,
                                                                       const NodeParent&) const {
    return ownedNode != nullptr && NodeQueries::HasOnlyAllyConnections(*ownedNode);
}

bool Structure::CheckHasCurrentlyModeAICondition::CheckCondition(const MapNode*, const MapNode* ownedNode,
                                                                 const NodeParent&) const {
    if (ownedNode == nullptr) return false;
    const NodeModeType mode = ownedNode->Values().ProfileModeType();
    return mode != NodeModeType::NORMAL && mode != NodeModeType::DEFAULT;
}

// Uses the summary cached by BeginScoring when there is one; outside a scoring scope it walks the
// enemy nodes again on each call, with the same rule applied.
bool Structure::CheckCanRetakeMoreThanOneNodeAICondition::CheckCondition(const MapNode*, const MapNode* ownedNode,
                                                                         const NodeParent& actorParent) const {
    if (ownedNode == nullptr) return false;
    const EnemySummary summary = scoringSummary ? *scoringSummary : Summarize(actorParent);
    // A zero count would divide by zero below, and a single enemy leaves the second smallest total
    // unset.
    if (summary.count == 0 || !summary.secondSmallestTotal) return false;
    // Integer division rounds down: charge 30 over 4 enemies gives a share of 7, so totals 5, 7, 9
    // and 20 pass because the second smallest, 7, is not above it. Charge 27 gives 6 and fails.
    const int share = ownedNode->Values().ChargeValue() / summary.count;
    // At least two enemy totals are at most the share exactly when the second smallest is.
    return *summary.secondSmallestTotal <= share;
}

void Structure::CheckCanRetakeMoreThanOneNodeAICondition::BeginScoring(const NodeParent& actorParent) {
    scoringSummary = Summarize(actorParent);
}

// The summary belongs to one parent at one moment; left set, it would answer for later decisions
// and other parents too.
void Structure::CheckCanRetakeMoreThanOneNodeAICondition::EndScoring() { scoringSummary.reset(); }

// Finds the two smallest totals in one pass without sorting. Without a ParentsManager the count
// stays 0, which makes the test fail.
Structure::CheckCanRetakeMoreThanOneNodeAICondition::EnemySummary
Structure::CheckCanRetakeMoreThanOneNodeAICondition::Summarize(const NodeParent& actorParent) {
    EnemySummary summary;
    const ParentsManager* parents = ParentsManager::Instance();
    if (parents == nullptr) return summary;
    std::optional<int> smallest;
    for (const MapNode* enemy : parents->GetAllParentsNodesExceptNeutral(actorParent.ID())) {
        if (enemy == nullptr) continue;
        ++summary.count;
        const int total = enemy->Values().GetTotalValue();
        // A new minimum pushes the old one into second place. Totals 9, 4, 6 give 9, then 4 with 9
        // second, then 4 with 6 second. Equal minimums, such as 4 and 4, take the other branch, so
        // both count.
        if (!smallest || total < *smallest) {
            summary.secondSmallestTotal = smallest;
            smallest = total;
        } else if (!summary.secondSmallestTotal || total < *summary.secondSmallestTotal) {
            summary.secondSmallestTotal = total;
        }
    }
    return summary;
}

// Clearing first keeps a repeated call from adding the weights twice; the other ratings do the
// same.
void Structure::AIAttackModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasMultiplyOwnConnectionsAICondition>(conditions, 30);
    Add<CheckHasOnlyAllyConnectionsAICondition>(conditions, 30);
}

void Structure::AIDeffModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasMultiplyEnemyConnectionsAICondition>(conditions, 50);
    Add<CheckHasMultiplyOwnConnectionsAICondition>(conditions, 25);
}

void Structure::AIParasiteModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasMultiplyEnemyConnectionsAICondition>(conditions, 50);
}

// The negative weight lowers the rating of a node already in a special mode: with three
// connections, all to allies, it scores 60 - 25 + 25 = 60 instead of 85.
void Structure::AISecondChanceModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasOnlyAllyConnectionsAICondition>(conditions, 60);
    Add<CheckHasCurrentlyModeAICondition>(conditions, -25);
    Add<CheckHasMultiplyOwnConnectionsAICondition>(conditions, 25);
}

void Structure::AISlowModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasMultiplyEnemyConnectionsAICondition>(conditions, 55);
    Add<CheckHasCurrentlyModeAICondition>(conditions, -50);
}

void Structure::AISpeedModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasMultiplyEnemyConnectionsAICondition>(conditions, 30);
    Add<CheckHasMultiplyOwnConnectionsAICondition>(conditions, 30);
    Add<CheckHasCurrentlyModeAICondition>(conditions, -50);
}

// The one rating whose conditions use the scoring scope's cache.
void Structure::AISuicideModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasOnlyAllyConnectionsAICondition>(conditions, 30);
    Add<CheckCanRetakeMoreThanOneNodeAICondition>(conditions, 60);
}

void Structure::AIReproductionModeCondition::InitializeConditions() {
    conditions.clear();
    Add<CheckHasOnlyAllyConnectionsAICondition>(conditions, 55);
}

}  // namespace AISystem
