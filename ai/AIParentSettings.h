#pragma once

#include <nlohmann/json.hpp>

#include "common/IIDEquatable.h"
#include "common/MementoReader.h"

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

    nlohmann::json ToJson() const;
    // False, with the settings unchanged, when the data has another shape, a wait outside 0 s to a
    // day or a share that is not finite.
    bool FromJson(SaveLoadSystem::MementoReader& data);

    // Public: the two retake weights have no setter method, only their fields.
    int checkCanReatakeWithAllyAIConditionValue = 75;
    int checkCanRetakeTargetAIConditionValue = 100;

private:
    int parentId = -1;
    float refreshDelayMinS = 0.5f;
    float refreshDelayMaxS = 1.5f;
    float targetChargeOverflowPercent = 0.0f;
    int checkNeighbourNeutralAIConditionValue = 50;
    int checkNeighbourOccupatedAIConditionValue = -25;
    int checkNeighbourParentIsSmallerAIConditionValue = 25;
    bool checkNestedNodes = false;
    int checkNodeWithBiggestChargeAIConditionValue = 25;
    int checkNodeIncreaseAttackPotentialAIConditionValue = 50;
    bool canBuyNodeModes = true;
};

}  // namespace AISystem
