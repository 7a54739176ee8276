/*
 * Stores one parent's tuning values and passes them through a single Fields template for saving
 * and loading. ParentAIBehaviorModul reads them at two moments: Initialize takes the delays and
 * condition weights, while the overflow share and canBuyNodeModes are read as decisions are made.
 * A weight changed later therefore has no effect on a running behaviour until Initialize runs
 * again. AISettings finds an entry by its parent id and clones it when settings are copied.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include "common/IIDEquatable.h"

#include "common/MementoFields.h"

namespace AISystem {

// How one computer parent plays: its decision delays, how much stronger it wants to be before
// attacking on charge alone, the weights of its scoring conditions, and whether it buys node
// modes. Saved with the scenario; a copy carries every field.
class AIParentSettings : public IIDEquatable, public IObjectCloneable<AIParentSettings> {
public:
    AIParentSettings() = default;
    explicit AIParentSettings(int parentID) : parentId(parentID) {}
    AIParentSettings(const AIParentSettings& source) = default;
    AIParentSettings& operator=(const AIParentSettings& source) = default;

    int ID() const override { return parentId; }
    // The members are plain values, so the copy shares nothing with its source.
    AIParentSettings Clone() const override { return AIParentSettings(*this); }

    int ParentId() const { return parentId; }
    float RefreshDelayMinS() const { return refreshDelayMinS; }
    float RefreshDelayMaxS() const { return refreshDelayMaxS; }
    float TargetChargeOverflowPercent() const { return targetChargeOverflowPercent; }
    bool CheckNestedNodes() const { return checkNestedNodes; }
    bool CanBuyNodeModes() const { return canBuyNodeModes; }
    int CheckNeighbourNeutralAIConditionValue() const { return checkNeighbourNeutralAIConditionValue; }
    int CheckNeighbourOccupatedAIConditionValue() const { return checkNeighbourOccupatedAIConditionValue; }
    int CheckNeighbourParentIsSmallerAIConditionValue() const { return checkNeighbourParentIsSmallerAIConditionValue; }
    int CheckCanReatakeWithAllyAIConditionValue() const { return checkCanReatakeWithAllyAIConditionValue; }
    int CheckCanRetakeTargetAIConditionValue() const { return checkCanRetakeTargetAIConditionValue; }
    int CheckNodeWithBiggestChargeAIConditionValue() const { return checkNodeWithBiggestChargeAIConditionValue; }
    int CheckNodeIncreaseAttackPotentialAIConditionValue() const {
        return checkNodeIncreaseAttackPotentialAIConditionValue;
    }

    // The delay setters store the value as given, so the caller keeps both within the bounds set
    // in Fields and the minimum no greater than the maximum.
    void SetMinDelayS(float value) { refreshDelayMinS = value; }
    void SetMaxDelayS(float value) { refreshDelayMaxS = value; }
    void SetTargetChargeOverflowPercent(float value) { targetChargeOverflowPercent = value; }
    void SetCheckNextedNodes(bool value) { checkNestedNodes = value; }
    void SetCanBuyNodeModes(bool value) { canBuyNodeModes = value; }
    void SetCheckNeighbourNeutralAIConditionValue(int value) { checkNeighbourNeutralAIConditionValue = value; }
    void SetCheckNeighbourOccupatedAIConditionValue(int value) { checkNeighbourOccupatedAIConditionValue = value; }
    void SetCheckNeighbourParentIsSmallerAIConditionValue(int value) {
        checkNeighbourParentIsSmallerAIConditionValue = value;
    }
    void SetCheckNodeWithBiggestChargeAIConditionValue(int value) {
        checkNodeWithBiggestChargeAIConditionValue = value;
    }
    void SetCheckNodeIncreaseAttackPotentialAIConditionValue(int value) {
        checkNodeIncreaseAttackPotentialAIConditionValue = value;
    }

    nlohmann::json ToJson() const { return SaveLoadSystem::WriteFields(*this); }
    // Waits between looks at the map run from none to a day; the share is any finite number.
    template <class Archive>
    bool Fields(Archive& a) {
        constexpr float kLongestDelayS = 24.0f * 60.0f * 60.0f;
        // The lower bound is written as minus max because numeric_limits<float>::min() is the
        // smallest positive normal value, not the most negative one.
        constexpr float kFloatMax = std::numeric_limits<float>::max();
        // The strings are the keys of saved scenarios, odd spellings included, so renaming one
        // breaks the match with existing saves. The chain stops at the first field that fails: if
        // refreshDelayMaxS is refused, parentId and refreshDelayMinS have already been handled and
        // the later fields are not reached.
        return a.Field("parentId", parentId) && a.Field("refreshDelayMinS", refreshDelayMinS, 0.0f, kLongestDelayS) &&
               a.Field("refreshDelayMaxS", refreshDelayMaxS, 0.0f, kLongestDelayS) &&
               a.Field("targetChargeOverflowPercent", targetChargeOverflowPercent, -kFloatMax, kFloatMax) &&
               a.Field("checkNeighbourNeutralAIConditionValue", checkNeighbourNeutralAIConditionValue) &&
               a.Field("checkNeighbourOccupatedAIConditionValue", checkNeighbourOccupatedAIConditionValue) &&
               a.Field("checkNeighbourParentIsSmallerAIConditionValue",
                       checkNeighbourParentIsSmallerAIConditionValue) &&
               a.Field("checkCanReatakeWithAllyAIConditionValue", checkCanReatakeWithAllyAIConditionValue) &&
               a.Field("checkCanRetakeTargetAIConditionValue", checkCanRetakeTargetAIConditionValue) &&
               a.Field("checkNestedNodes", checkNestedNodes) &&
               a.Field("checkNodeWithBiggestChargeAIConditionValue", checkNodeWithBiggestChargeAIConditionValue) &&
               a.Field("checkNodeIncreaseAttackPotentialAIConditionValue",
                       checkNodeIncreaseAttackPotentialAIConditionValue) &&
               a.Field("canBuyNodeModes", canBuyNodeModes);
    }

    // Public: the two retake weights have no setter method, only their fields.
    int checkCanReatakeWithAllyAIConditionValue = 75;
    int checkCanRetakeTargetAIConditionValue = 100;

private:
    // -1 stands for no parent; Initialize uses the same id when it has to make settings without
    // one.
    int parentId = -1;
    // Initialize draws one delay between these two, so parents with equal settings can still
    // decide at different times.
    float refreshDelayMinS = 0.5f;
    float refreshDelayMaxS = 1.5f;
    // A share of the target's total, not a percentage: at 0 a sender needs more charge than the
    // total, and at 0.5 a total of 20 asks for more than 30.
    float targetChargeOverflowPercent = 0.0f;
    int checkNeighbourNeutralAIConditionValue = 50;
    // The only negative default among the weights.
    int checkNeighbourOccupatedAIConditionValue = -25;
    int checkNeighbourParentIsSmallerAIConditionValue = 25;
    bool checkNestedNodes = false;
    int checkNodeWithBiggestChargeAIConditionValue = 25;
    int checkNodeIncreaseAttackPotentialAIConditionValue = 50;
    // When false, TryMarkNode refuses at once and the decision moves on to defence.
    bool canBuyNodeModes = true;
};

}  // namespace AISystem
