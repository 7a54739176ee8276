#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"
#include "flow/ScenarioRewardSettings.h"

class ScenarioDataManager;

// A scenario's reward data as saved: copies of the three star thresholds and the developer's
// reference time.
class ScenarioDataManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "ScenarioDataManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const ScenarioDataManager& sourceManager);

    const ScenarioRewardSettings& OneStarRewardDataSave() const { return oneStarRewardDataSave; }
    const ScenarioRewardSettings& TwoStarRewardDataSave() const { return twoStarRewardDataSave; }
    const ScenarioRewardSettings& ThreeStarRewardDataSave() const { return threeStarRewardDataSave; }
    float DevTimeMsSave() const { return devTimeMsSave; }

    nlohmann::json ToJson() const override;
    // False, with the memento unchanged, when the data has another shape or a time in it is no
    // battle time.
    bool FromJson(SaveLoadSystem::MementoReader& data) override;

private:
    ScenarioRewardSettings oneStarRewardDataSave{RewardType::ONE_STAR, 0.0f};
    ScenarioRewardSettings twoStarRewardDataSave{RewardType::TWO_STARS, 0.0f};
    ScenarioRewardSettings threeStarRewardDataSave{RewardType::THREE_STARS, 0.0f};
    float devTimeMsSave = 0.0f;
};
