/*
 * Gathers a scenario's three star thresholds, either from the saved reward file of its folder or
 * from a live ScenarioDataManager, and formats them as one line of text.
 */
#include "flow/ScenarioStarTimes.h"

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/ManagersContentSetup.h"
#include "common/MementoFileStore.h"
#include "flow/ScenarioDataManager.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "scenarios/ScenarioFilePath.h"

std::optional<ScenarioStarTimes> ScenarioStarTimes::ReadFor(const std::string& scenarioDirectoryName) {
    if (scenarioDirectoryName.empty()) return std::nullopt;
    const ManagersContentSetup* setup = ManagersContentSetup::Instance();
    // A missing setup and a setup with no name for this type both end as an empty string, so the
    // one check below covers both with the default name.
    std::string fileName = setup != nullptr ? setup->GetSaveFileNameByType(kDataManagerType) : std::string();
    if (fileName.empty()) fileName = std::string(kDefaultFileName);
    // The scenarios root is content: read as it is, with no backups, by any store.
    MementoFileStore plainStore;
    MementoFileStore* store = MementoFileStore::Current();
    // plainStore is declared outside this branch because store may point at it until the read is
    // done.
    if (store == nullptr) store = &plainStore;
    const std::optional<ScenarioDataManagerMemento> memento = store->GetSavedManagerMemento<ScenarioDataManagerMemento>(
        fileName, ScenarioFilePath::GetTargetScenarioPath(scenarioDirectoryName));
    if (!memento) return std::nullopt;
    return ScenarioStarTimes{memento->OneStarRewardDataSave().TimeThresholdMs(),
                             memento->TwoStarRewardDataSave().TimeThresholdMs(),
                             memento->ThreeStarRewardDataSave().TimeThresholdMs()};
}

ScenarioStarTimes ScenarioStarTimes::Of(const ScenarioDataManager& data) {
    // The values follow the field order oneStarMs, twoStarsMs, threeStarsMs; all are floats, so a
    // swapped pair would compile and mislabel the stars.
    return {data.GetThresholdForStarReward(RewardType::ONE_STAR), data.GetThresholdForStarReward(RewardType::TWO_STARS),
            data.GetThresholdForStarReward(RewardType::THREE_STARS)};
}

std::string ScenarioStarTimes::ToText() const {
    constexpr const char* kPattern = "mm:ss";
    return fmt::format(
        "\u2605 {}  \u2605\u2605 {}  \u2605\u2605\u2605 {}", CommonExtensions::ToTimeFormatt(oneStarMs, kPattern),
        CommonExtensions::ToTimeFormatt(twoStarsMs, kPattern), CommonExtensions::ToTimeFormatt(threeStarsMs, kPattern));
}
