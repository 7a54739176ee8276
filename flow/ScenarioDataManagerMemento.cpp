/*
 * Fills the memento from the live manager: the general overload finds the concrete type and passes
 * it to the typed one, which copies the values.
 */
#include "flow/ScenarioDataManagerMemento.h"

#include "flow/ScenarioDataManager.h"

void ScenarioDataManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type leaves the memento unchanged.
    if (const auto* data = dynamic_cast<const ScenarioDataManager*>(&sourceManager)) CreateMemento(*data);
}

void ScenarioDataManagerMemento::CreateMemento(const ScenarioDataManager& sourceManager) {
    oneStarRewardDataSave = ScenarioRewardSettings(sourceManager.OneStarRewardData());
    twoStarRewardDataSave = ScenarioRewardSettings(sourceManager.TwoStarRewardData());
    threeStarRewardDataSave = ScenarioRewardSettings(sourceManager.ThreeStarRewardData());
    devTimeMsSave = sourceManager.DevTimeMs();
}
