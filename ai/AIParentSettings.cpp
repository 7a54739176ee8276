/*
 * Writes one parent's AI settings to JSON and reads them back. Both directions use the same key
 * for each field, so a field added to the class has to be added to both. Reading goes through a
 * temporary object that replaces the current settings once every value has been accepted.
 */
#include "ai/AIParentSettings.h"

#include <limits>

namespace AISystem {

// The keys are the saved format: renaming one here or in FromJson alone stops the two from
// matching, even where a key's spelling looks odd.
nlohmann::json AIParentSettings::ToJson() const {
    using SaveLoadSystem::MementoWriter;
    return nlohmann::json{
        {"parentId", parentId},
        {"refreshDelayMinS", MementoWriter::Float(refreshDelayMinS)},
        {"refreshDelayMaxS", MementoWriter::Float(refreshDelayMaxS)},
        {"targetChargeOverflowPercent", MementoWriter::Float(targetChargeOverflowPercent)},
        {"checkNeighbourNeutralAIConditionValue", checkNeighbourNeutralAIConditionValue},
        {"checkNeighbourOccupatedAIConditionValue", checkNeighbourOccupatedAIConditionValue},
        {"checkNeighbourParentIsSmallerAIConditionValue", checkNeighbourParentIsSmallerAIConditionValue},
        {"checkCanReatakeWithAllyAIConditionValue", checkCanReatakeWithAllyAIConditionValue},
        {"checkCanRetakeTargetAIConditionValue", checkCanRetakeTargetAIConditionValue},
        {"checkNestedNodes", checkNestedNodes},
        {"checkNodeWithBiggestChargeAIConditionValue", checkNodeWithBiggestChargeAIConditionValue},
        {"checkNodeIncreaseAttackPotentialAIConditionValue", checkNodeIncreaseAttackPotentialAIConditionValue},
        {"canBuyNodeModes", canBuyNodeModes},
    };
}

bool AIParentSettings::FromJson(SaveLoadSystem::MementoReader& data) {
    AIParentSettings read;
    // Waits between looks at the map run from none to a day; the share is any finite number.
    constexpr float kLongestDelayS = 24.0f * 60.0f * 60.0f;
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    // The first read that fails ends the chain. Each wait has to lie between 0 and 86400 s (24 *
    // 60 * 60). A negative share passes: -0.5 lets the attack test in ParentAIBehaviorModul accept
    // a charge above half the target's total.
    if (!data.Read("parentId", read.parentId) ||
        !data.Read("refreshDelayMinS", read.refreshDelayMinS, 0.0f, kLongestDelayS) ||
        !data.Read("refreshDelayMaxS", read.refreshDelayMaxS, 0.0f, kLongestDelayS) ||
        !data.Read("targetChargeOverflowPercent", read.targetChargeOverflowPercent, -kFloatMax, kFloatMax) ||
        !data.Read("checkNeighbourNeutralAIConditionValue", read.checkNeighbourNeutralAIConditionValue) ||
        !data.Read("checkNeighbourOccupatedAIConditionValue", read.checkNeighbourOccupatedAIConditionValue) ||
        !data.Read("checkNeighbourParentIsSmallerAIConditionValue",
                   read.checkNeighbourParentIsSmallerAIConditionValue) ||
        !data.Read("checkCanReatakeWithAllyAIConditionValue", read.checkCanReatakeWithAllyAIConditionValue) ||
        !data.Read("checkCanRetakeTargetAIConditionValue", read.checkCanRetakeTargetAIConditionValue) ||
        !data.Read("checkNestedNodes", read.checkNestedNodes) ||
        !data.Read("checkNodeWithBiggestChargeAIConditionValue", read.checkNodeWithBiggestChargeAIConditionValue) ||
        !data.Read("checkNodeIncreaseAttackPotentialAIConditionValue",
                   read.checkNodeIncreaseAttackPotentialAIConditionValue) ||
        !data.Read("canBuyNodeModes", read.canBuyNodeModes)) {
        return false;
    }
    *this = read;
    return true;
}

}  // namespace AISystem
