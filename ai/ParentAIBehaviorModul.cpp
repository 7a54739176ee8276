/*
 * Makes one decision for a parent: attack if a connection qualifies, otherwise buy or feed a node
 * mode, otherwise move charge from the interior towards the front. Initialize builds the condition
 * lists from the settings and must run before RefreshModul; the constructor sees to that. Each
 * step scores candidates with those lists inside a scoring scope and then acts through MapManager.
 * The node list, candidate buffers and mark are members reused between decisions, so their
 * contents hold only within the step that filled them.
 */
#include "ai/ParentAIBehaviorModul.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "ai/AINodeQueries.h"
#include "ai/conditions/AINodeModeCondition.h"
#include "ai/conditions/AINodeModeConditionsHelper.h"
#include "ai/conditions/CheckCanReatakeWithAllyAICondition.h"
#include "ai/conditions/CheckCanRetakeTargetAICondition.h"
#include "ai/conditions/CheckNeighbourNeutralAICondition.h"
#include "ai/conditions/CheckNeighbourOccupatedAICondition.h"
#include "ai/conditions/CheckNeighbourParentIsSmallerAICondition.h"
#include "ai/conditions/CheckNodeIncreaseAttackPotentialAICondition.h"
#include "ai/conditions/CheckNodeWithBiggestChargeAICondition.h"
#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/NodeParent.h"
#include "simulation/modes/NodeProfileBase.h"

namespace AISystem {

namespace {

constexpr float kWholeCharge = 1.0f;
// The attack choice only asks whether the result is 0, so the size of this weight does not matter
// there. It is separate from the scenario's weight for the same condition, which does not switch
// this fallback off.
constexpr int kAllyFallbackWeight = 25;

const CheckCanReatakeWithAllyAICondition& AllyFallback() {
    static const CheckCanReatakeWithAllyAICondition condition(kAllyFallbackWeight);
    return condition;
}

const NodeProfileBase* ProfileOf(NodeModeType mode) {
    return MapManager::GetNodeContentSettings().GetNodeProfileByModeType(mode);
}

// Opens the scoring of one decision on every mode rating's conditions.
class ModeScoringScope {
public:
    // The list is held by reference and must outlive the scope. Its conditions come from
    // AINodeModeConditionsHelper as plain pointers and are not owned here.
    ModeScoringScope(const std::vector<AINodeModeCondition*>& modes, const NodeParent& parent) : modes(modes) {
        for (AINodeModeCondition* mode : modes) {
            for (const auto& condition : mode->Conditions()) condition->BeginScoring(parent);
        }
    }
    // Runs on every way out of the decision, early returns included, so no condition is left open
    // for scoring.
    ~ModeScoringScope() {
        for (AINodeModeCondition* mode : modes) {
            for (const auto& condition : mode->Conditions()) condition->EndScoring();
        }
    }
    ModeScoringScope(const ModeScoringScope&) = delete;
    ModeScoringScope& operator=(const ModeScoringScope&) = delete;

private:
    const std::vector<AINodeModeCondition*>& modes;
};

}  // namespace

ParentAIBehaviorModul::ParentAIBehaviorModul(std::shared_ptr<AIParentSettings> settings, NodeParent& parent)
    : settings(std::move(settings)), parentActor(&parent) {
    Initialize();
}

void ParentAIBehaviorModul::Initialize() {
    // Settings made here belong to this behaviour and are not added to the scenario's.
    if (!settings) settings = std::make_shared<AIParentSettings>(parentActor != nullptr ? parentActor->ID() : -1);
    timeDelayS = MapManager::DecisionRandom().Range(settings->RefreshDelayMinS(), settings->RefreshDelayMaxS());

    // Cleared first, so a second Initialize replaces the conditions instead of doubling them. Each
    // one receives its weight at this point.
    attackConditionsCollection.clear();
    attackConditionsCollection.push_back(
        std::make_unique<CheckNeighbourNeutralAICondition>(settings->CheckNeighbourNeutralAIConditionValue()));
    attackConditionsCollection.push_back(
        std::make_unique<CheckNeighbourOccupatedAICondition>(settings->CheckNeighbourOccupatedAIConditionValue()));
    attackConditionsCollection.push_back(std::make_unique<CheckNeighbourParentIsSmallerAICondition>(
        settings->CheckNeighbourParentIsSmallerAIConditionValue()));
    attackConditionsCollection.push_back(
        std::make_unique<CheckCanReatakeWithAllyAICondition>(settings->CheckCanReatakeWithAllyAIConditionValue()));
    attackConditionsCollection.push_back(
        std::make_unique<CheckCanRetakeTargetAICondition>(settings->CheckCanRetakeTargetAIConditionValue()));

    defensiveConditionsCollection.clear();
    defensiveConditionsCollection.push_back(std::make_unique<CheckNodeWithBiggestChargeAICondition>(
        settings->CheckNodeWithBiggestChargeAIConditionValue()));
    defensiveConditionsCollection.push_back(std::make_unique<CheckNodeIncreaseAttackPotentialAICondition>(
        settings->CheckNodeIncreaseAttackPotentialAIConditionValue()));

    nodeModeConditions.clear();
    if (parentActor == nullptr) return;
    // The modes available now are the ones rated; one gained later is considered after the next
    // Initialize. A mode without a rating is left out.
    for (NodeModeType mode : parentActor->ModifiersValues().AvailableModes()) {
        if (AINodeModeCondition* condition = AINodeModeConditionsHelper::GetAINodeModeCondition(mode)) {
            nodeModeConditions.push_back(condition);
        }
    }
}

void ParentAIBehaviorModul::RefreshModul() {
    // Reset before acting, so a decision that finds nothing to do also starts a new wait.
    currentTimeCounterS = 0.0f;
    if (parentActor == nullptr) return;
    engine::Debug::Log(fmt::format("[AI] Sprawdzanie rodzica id: {0}", parentActor->ID()));
    // The first action that reports success ends the decision; a failed attack falls through to
    // modes, and failed modes to defence.
    if (TryMakeAttackAction()) return;
    if (TryMakeModeAction()) return;
    TryMakeDefenceAction();
}

bool ParentAIBehaviorModul::TryMakeAttackAction() {
    MapConnection* connection = GetConnectionForAttack();
    MapManager* map = MapManager::Instance();
    if (connection == nullptr || map == nullptr) return false;
    // The connection joins this parent's node to another parent's, so its owned end is the sender.
    MapNode* sender = connection->GetNodeOwnedByParent(parentActor->ID());
    MapNode* receiver = sender != nullptr ? connection->GetNodeOppositeTo(sender->NodeId()) : nullptr;
    if (sender == nullptr || receiver == nullptr) return false;
    map->SendChargeBetweenNodes(*sender, *receiver, kWholeCharge);
    return true;
}

bool ParentAIBehaviorModul::TryMakeModeAction() {
    if (parentActor == nullptr || !TryMarkNode(GetParentMapNodes())) return false;
    // Paid from the node's own charge if that is enough; otherwise a neighbour sends charge, and a
    // later decision marks and tries again. With a cost of 50, a marked node holding 30 can be fed
    // by a neighbour holding 25.
    if (TryBuyUpgrade()) return true;
    MapConnection* feeding = GetConnectionToMarkedNode();
    MapManager* map = MapManager::Instance();
    if (feeding == nullptr || map == nullptr) return false;
    MapNode* feeder = feeding->GetNodeOppositeTo(markedNode->ID());
    if (feeder == nullptr) return false;
    map->SendChargeBetweenNodes(*feeder, *markedNode, kWholeCharge);
    return true;
}

void ParentAIBehaviorModul::TryMakeDefenceAction() {
    MapManager* map = MapManager::Instance();
    if (parentActor == nullptr || map == nullptr) return;
    MapNode* start = GetNodeCandidateToDefense(GetParentMapNodes());
    if (start == nullptr) return;
    MapConnection* first = nullptr;
    if (!GraphController::TryGetFirstConnectionToFrontNode(*start, first, searchBuffers) || first == nullptr) return;
    // The charge goes one hop, to the far end of the found connection; later decisions have to
    // carry it further.
    if (MapNode* receiver = first->GetNodeOppositeTo(start->NodeId())) {
        map->SendChargeBetweenNodes(*start, *receiver, kWholeCharge);
    }
}

MapConnection* ParentAIBehaviorModul::GetConnectionForAttack() {
    if (parentActor == nullptr) return nullptr;
    const std::vector<MapNode*>& nodes = GetParentMapNodes();
    gatheredConnections.clear();
    gatheredConnectionIds.clear();
    for (const MapNode* node : nodes) {
        for (MapConnection* connection : node->ConnectionsReference()) {
            if (connection == nullptr || connection->IsConnectBewtweenSameParent()) continue;
            // The set keeps out repeats and the vector keeps the gathering order, which settles
            // ties in the sort below.
            if (gatheredConnectionIds.insert(connection->ID()).second) gatheredConnections.push_back(connection);
        }
    }

    candidates.clear();
    {
        AIConditionsHelper::ScoringScope scope(attackConditionsCollection, *parentActor);
        for (MapConnection* connection : gatheredConnections) {
            MapNode* owned = connection->GetNodeOwnedByParent(parentActor->ID());
            MapNode* target = owned != nullptr ? connection->GetNodeOppositeTo(owned->NodeId()) : nullptr;
            if (owned == nullptr || target == nullptr) continue;
            const int score =
                AIConditionsHelper::CheckConditions(target, owned, *parentActor, attackConditionsCollection);
            candidates.emplace_back(score, target, connection);
        }
    }
    // Highest first; equal scores stay in the order they were gathered.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const NodeTreeVerticle& a, const NodeTreeVerticle& b) { return a.CompareTo(b) > 0; });

    const float overflow = settings->TargetChargeOverflowPercent();
    // The best score goes first, but the first candidate that also passes the charge test wins.
    // With overflow 0.5 and a total of 20 the sender needs more than 30: 31 passes, while 30
    // passes only if AllyFallback answers other than 0. If no candidate passes, there is no
    // attack.
    for (const NodeTreeVerticle& candidate : candidates) {
        const MapNode* target = candidate.TargetNode();
        const MapNode* owned = candidate.SourceConnection()->GetNodeOppositeTo(target->ID());
        if (owned == nullptr) continue;
        const float total = static_cast<float>(target->Values().GetTotalValue());
        const float charge = static_cast<float>(owned->Values().ChargeValue());
        if (overflow * total + total < charge || AllyFallback().Evaluate(target, owned, *parentActor) != 0) {
            return candidate.SourceConnection();
        }
    }
    return nullptr;
}

// Returns a member buffer that the next call refills, so the reference must not be kept across
// calls. Ids the map does not know are skipped.
const std::vector<MapNode*>& ParentAIBehaviorModul::GetParentMapNodes() {
    parentNodes.clear();
    const MapManager* map = MapManager::Instance();
    if (parentActor == nullptr || map == nullptr) return parentNodes;
    for (int nodeId : parentActor->NodesIdCollection()) {
        if (MapNode* node = map->GetNodeByID(nodeId)) parentNodes.push_back(node);
    }
    return parentNodes;
}

bool ParentAIBehaviorModul::TryMarkNode(const std::vector<MapNode*>& nodes) {
    // Drops the last decision's mark first, so that an old node is not acted on when this search
    // finds nothing.
    ClearMark();
    if (parentActor == nullptr || !settings->CanBuyNodeModes() || nodeModeConditions.empty()) return false;
    ModeScoringScope scope(nodeModeConditions, *parentActor);
    // A potential has to be above the threshold, and after that above the best so far, so ties
    // stay with the earlier node.
    int bestPotential = Constants::AI_MODE_POTENTIAL_THRESHOLD;
    for (MapNode* node : nodes) {
        // The node's own best mode; a node already in it is where it should be.
        std::optional<NodeModeType> nodeBestMode;
        // The starting 0 is never compared: the first rated mode is taken whatever its potential,
        // even a negative one.
        int nodeBest = 0;
        for (const AINodeModeCondition* mode : nodeModeConditions) {
            if (ProfileOf(mode->ModeType()) == nullptr) continue;
            const int potential = mode->GetNodePotential(*node, *parentActor);
            if (!nodeBestMode || potential > nodeBest) {
                nodeBestMode = mode->ModeType();
                nodeBest = potential;
            }
        }
        // A second-best mode is not tried for such a node.
        if (!nodeBestMode || *nodeBestMode == node->Values().ProfileModeType()) continue;
        if (nodeBest > bestPotential) {
            bestPotential = nodeBest;
            markedNode = node;
            markedType = *nodeBestMode;
        }
    }
    return markedNode != nullptr;
}

bool ParentAIBehaviorModul::TryBuyUpgrade() {
    MapManager* map = MapManager::Instance();
    // NORMAL doubles as the empty mark, so it is neither bought nor fed.
    if (markedNode == nullptr || markedType == NodeModeType::NORMAL || map == nullptr) return false;
    const NodeProfileBase* profile = ProfileOf(markedType);
    if (profile == nullptr || markedNode->Values().ChargeValue() < profile->ProfileCost().ChargeCost()) return false;
    return map->TryBuyNodeMode(*markedNode, *profile, parentActor->ID());
}

MapConnection* ParentAIBehaviorModul::GetConnectionToMarkedNode() const {
    if (markedNode == nullptr || markedType == NodeModeType::NORMAL) return nullptr;
    const NodeProfileBase* profile = ProfileOf(markedType);
    if (profile == nullptr) return nullptr;
    const int cost = profile->ProfileCost().ChargeCost();
    const int markedCharge = markedNode->Values().ChargeValue();
    MapConnection* found = nullptr;
    for (MapConnection* connection : markedNode->ConnectionsReference()) {
        if (connection == nullptr || !connection->IsConnectBewtweenSameParent()) continue;
        const MapNode* far = connection->GetNodeOppositeTo(markedNode->ID());
        // The last match wins. The sum must exceed the cost: with 30 here and a cost of 50, a
        // neighbour holding 21 qualifies and one holding 20 does not.
        if (far != nullptr && far->Values().ChargeValue() + markedCharge > cost) found = connection;
    }
    return found;
}

MapNode* ParentAIBehaviorModul::GetNodeCandidateToDefense(const std::vector<MapNode*>& nodes) {
    if (parentActor == nullptr) return nullptr;
    AIConditionsHelper::ScoringScope scope(defensiveConditionsCollection, *parentActor);
    MapNode* best = nullptr;
    // Starting at 0 means a node needs a positive score to be chosen; without one there is no
    // defence move.
    int bestScore = 0;
    for (MapNode* node : nodes) {
        // A node facing a parent other than neutral is not a source for this move, so it keeps its
        // charge.
        if (!NodeQueries::HasOnlyAllyOrNeutralConnections(*node)) continue;
        // Defence has no sending node to compare, so conditions in this list must accept a null
        // second node.
        const int score =
            AIConditionsHelper::CheckConditions(node, nullptr, *parentActor, defensiveConditionsCollection);
        // Strictly greater: among equal scores the node gathered first stays.
        if (score > bestScore) {
            bestScore = score;
            best = node;
        }
    }
    return best;
}

void ParentAIBehaviorModul::ClearMark() {
    // Both are reset together, since the buying and feeding steps read them as a pair.
    markedNode = nullptr;
    markedType = NodeModeType::NORMAL;
}

}  // namespace AISystem
