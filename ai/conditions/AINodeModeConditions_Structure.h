#pragma once

#include <optional>

#include "ai/conditions/AICondition.h"
#include "ai/conditions/AINodeModeCondition.h"

namespace AISystem {

// The eight mode ratings and the five tests on the rated node that they are built from. The
// tests read only the owned node, the one being rated.
class AINodeModeConditions_Structure {
public:
    // More than two of the node's connections stay within its parent.
    class CheckHasMultiplyOwnConnectionsAICondition : public AICondition {
    public:
        explicit CheckHasMultiplyOwnConnectionsAICondition(int successValue) : AICondition(successValue) {}
        bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                            const NodeParent& actorParent) const override;
    };

    // More than two of the node's connections lead to another parent (neutral included).
    class CheckHasMultiplyEnemyConnectionsAICondition : public AICondition {
    public:
        explicit CheckHasMultiplyEnemyConnectionsAICondition(int successValue) : AICondition(successValue) {}
        bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                            const NodeParent& actorParent) const override;
    };

    // Every connection stays within the parent; true for a node without connections.
    class CheckHasOnlyAllyConnectionsAICondition : public AICondition {
    public:
        explicit CheckHasOnlyAllyConnectionsAICondition(int successValue) : AICondition(successValue) {}
        bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                            const NodeParent& actorParent) const override;
    };

    // The node is already in a special mode (neither NORMAL nor DEFAULT).
    class CheckHasCurrentlyModeAICondition : public AICondition {
    public:
        explicit CheckHasCurrentlyModeAICondition(int successValue) : AICondition(successValue) {}
        bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                            const NodeParent& actorParent) const override;
    };

    // The node's charge, shared evenly over every enemy node, would beat at least two of them.
    // Within a scoring scope the enemy nodes are gathered once: only their count and the second
    // smallest total decide.
    class CheckCanRetakeMoreThanOneNodeAICondition : public AICondition {
    public:
        explicit CheckCanRetakeMoreThanOneNodeAICondition(int successValue) : AICondition(successValue) {}
        bool CheckCondition(const MapNode* targetNode, const MapNode* ownedNode,
                            const NodeParent& actorParent) const override;
        void BeginScoring(const NodeParent& actorParent) override;
        void EndScoring() override;

    private:
        struct EnemySummary {
            int count = 0;
            std::optional<int> secondSmallestTotal;
        };
        static EnemySummary Summarize(const NodeParent& actorParent);

        std::optional<EnemySummary> scoringSummary;
    };

    class AIAttackModeCondition : public AINodeModeCondition {
    public:
        AIAttackModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::ATTACK; }
        void InitializeConditions() override;
    };

    class AIDeffModeCondition : public AINodeModeCondition {
    public:
        AIDeffModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::DEFEND; }
        void InitializeConditions() override;
    };

    class AIParasiteModeCondition : public AINodeModeCondition {
    public:
        AIParasiteModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::PARASITE; }
        void InitializeConditions() override;
    };

    class AISecondChanceModeCondition : public AINodeModeCondition {
    public:
        AISecondChanceModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::SECOND_CHANCE; }
        void InitializeConditions() override;
    };

    class AISlowModeCondition : public AINodeModeCondition {
    public:
        AISlowModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::SLOWNING; }
        void InitializeConditions() override;
    };

    class AISpeedModeCondition : public AINodeModeCondition {
    public:
        AISpeedModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::SPEED; }
        void InitializeConditions() override;
    };

    class AISuicideModeCondition : public AINodeModeCondition {
    public:
        AISuicideModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::SUICIDE; }
        void InitializeConditions() override;
    };

    class AIReproductionModeCondition : public AINodeModeCondition {
    public:
        AIReproductionModeCondition() { InitializeConditions(); }
        NodeModeType ModeType() const override { return NodeModeType::REPRODUCTION; }
        void InitializeConditions() override;
    };
};

}  // namespace AISystem
