#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "ai/AIParentSettings.h"
#include "ai/GraphController.h"
#include "ai/NodeTreeVerticle.h"
#include "ai/conditions/AIConditionsHelper.h"
#include "common/NodeModeType.h"

class MapConnection;
class MapNode;
class NodeParent;

namespace AISystem {

class AINodeModeCondition;

// Plays one computer parent. Each decision, in this order:
//   1. attack: the best-scored connection to a node of another parent that the sender can
//      beat (on charge, or together with another own node next to the target) gets the
//      sender's whole charge;
//   2. modes (when the settings allow): mark the best node/mode pair, buy the mode when the
//      node can pay, else feed the marked node from a same-parent neighbour;
//   3. defence: the best-scored quiet interior node sends its whole charge one hop towards
//      the front.
// The first step that acts ends the decision. Ties between equal scores go to the candidate
// gathered first, so a seeded battle plays the same every time.
class ParentAIBehaviorModul {
public:
    ParentAIBehaviorModul() = default;
    ParentAIBehaviorModul(std::shared_ptr<AIParentSettings> settings, NodeParent& parent);
    ParentAIBehaviorModul(const ParentAIBehaviorModul&) = delete;
    ParentAIBehaviorModul& operator=(const ParentAIBehaviorModul&) = delete;

    AIParentSettings* Settings() const { return settings.get(); }
    NodeParent* ParentActor() const { return parentActor; }
    float TimeDelayS() const { return timeDelayS; }
    float CurrentTimeCounterS() const { return currentTimeCounterS; }
    void SetCurrentTimeCounterS(float value) { currentTimeCounterS = value; }
    const AIConditionList& AttackConditionsCollection() const { return attackConditionsCollection; }
    const AIConditionList& DefensiveConditionsCollection() const { return defensiveConditionsCollection; }
    const std::vector<AINodeModeCondition*>& NodeModeConditions() const { return nodeModeConditions; }
    MapNode* MarkedNode() const { return markedNode; }
    NodeModeType MarkedType() const { return markedType; }

    void Initialize();
    // One decision.
    void RefreshModul();
    bool TryMakeAttackAction();
    // Marking, then purchase or feeding; true when it bought a mode or sent charge.
    bool TryMakeModeAction();
    void TryMakeDefenceAction();
    MapConnection* GetConnectionForAttack();
    // The parent's nodes that the map holds, in the parent's order (valid until the next call).
    const std::vector<MapNode*>& GetParentMapNodes();
    bool TryMarkNode(const std::vector<MapNode*>& parentNodes);
    // Buys the marked mode for the marked node when it can pay; false otherwise.
    bool TryBuyUpgrade();
    // The last same-parent connection of the marked node whose far node, with the marked
    // node, holds more than the marked mode's price; none without a mark or a price.
    MapConnection* GetConnectionToMarkedNode() const;
    MapNode* GetNodeCandidateToDefense(const std::vector<MapNode*>& parentNodes);

private:
    void ClearMark();

    std::shared_ptr<AIParentSettings> settings;
    NodeParent* parentActor = nullptr;
    float timeDelayS = 0.0f;
    float currentTimeCounterS = 0.0f;
    AIConditionList attackConditionsCollection;
    AIConditionList defensiveConditionsCollection;
    std::vector<AINodeModeCondition*> nodeModeConditions;
    MapNode* markedNode = nullptr;
    NodeModeType markedType = NodeModeType::NORMAL;

    // Working memory kept between decisions so a decision does not allocate once warmed up.
    std::vector<MapNode*> parentNodes;
    std::vector<MapConnection*> gatheredConnections;
    std::unordered_set<int> gatheredConnectionIds;
    std::vector<NodeTreeVerticle> candidates;
    GraphController::SearchBuffers searchBuffers;
};

}  // namespace AISystem
