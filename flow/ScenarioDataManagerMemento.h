/*
 * Carries a scenario's reward data between the live manager and its saved form. CreateMemento
 * copies the values in, Fields lists them under their saved names for an archive, and the getters
 * hand them out again.
 */
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/Constants.h"
#include "common/MementoFields.h"
#include "flow/ScenarioRewardSettings.h"

// Declared only, because the manager's header includes this one and including it here would close
// a circle.
class ScenarioDataManager;

// A scenario's reward data as saved: copies of the three star thresholds and the developer's
// reference time.
class ScenarioDataManagerMemento : public SaveLoadSystem::FieldsMemento<ScenarioDataManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "ScenarioDataManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const ScenarioDataManager& sourceManager);

    const ScenarioRewardSettings& OneStarRewardDataSave() const { return oneStarRewardDataSave; }
    const ScenarioRewardSettings& TwoStarRewardDataSave() const { return twoStarRewardDataSave; }
    const ScenarioRewardSettings& ThreeStarRewardDataSave() const { return threeStarRewardDataSave; }
    float DevTimeMsSave() const { return devTimeMsSave; }

    // Every time in it is a battle time.
    template <class Archive>
    bool Fields(Archive& a) {
        // The chain stops at the first field that fails and gives false, leaving the later ones
        // unvisited. The strings are the saved names, so changing one loses touch with existing
        // saves.
        return a.Field("oneStarRewardDataSave", oneStarRewardDataSave) &&
               a.Field("twoStarRewardDataSave", twoStarRewardDataSave) &&
               a.Field("threeStarRewardDataSave", threeStarRewardDataSave) &&
               a.Field("devTimeMsSave", devTimeMsSave, 0.0f, Constants::BATTLE_TIME_MAX_MS);
    }

private:
    // Until filled, each threshold has its own star type and a time of 0.
    ScenarioRewardSettings oneStarRewardDataSave{RewardType::ONE_STAR, 0.0f};
    ScenarioRewardSettings twoStarRewardDataSave{RewardType::TWO_STARS, 0.0f};
    ScenarioRewardSettings threeStarRewardDataSave{RewardType::THREE_STARS, 0.0f};
    float devTimeMsSave = 0.0f;
};
