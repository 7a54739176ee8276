/*
 * Copies a scenario's reward data out of its manager and converts the copy to and from JSON. The
 * keys in ToJson and FromJson must stay the same, or existing saves no longer load.
 */
#include "flow/ScenarioDataManagerMemento.h"

#include "common/Constants.h"
#include "flow/ScenarioDataManager.h"

void ScenarioDataManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type leaves the memento as it was. The cast pointer selects the typed
    // overload, so this does not call itself.
    if (const auto* data = dynamic_cast<const ScenarioDataManager*>(&sourceManager)) CreateMemento(*data);
}

void ScenarioDataManagerMemento::CreateMemento(const ScenarioDataManager& sourceManager) {
    oneStarRewardDataSave = ScenarioRewardSettings(sourceManager.OneStarRewardData());
    twoStarRewardDataSave = ScenarioRewardSettings(sourceManager.TwoStarRewardData());
    threeStarRewardDataSave = ScenarioRewardSettings(sourceManager.ThreeStarRewardData());
    devTimeMsSave = sourceManager.DevTimeMs();
}

nlohmann::json ScenarioDataManagerMemento::ToJson() const {
    return nlohmann::json{{"oneStarRewardDataSave", oneStarRewardDataSave.ToJson()},
                          {"twoStarRewardDataSave", twoStarRewardDataSave.ToJson()},
                          {"threeStarRewardDataSave", threeStarRewardDataSave.ToJson()},
                          {"devTimeMsSave", SaveLoadSystem::MementoWriter::Float(devTimeMsSave)}};
}

bool ScenarioDataManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    // Reading stops at the first field that fails, so the values go into a separate memento first;
    // otherwise a new one-star threshold could end up beside old values for the rest.
    ScenarioDataManagerMemento read;
    const bool ok = data.Read("oneStarRewardDataSave", read.oneStarRewardDataSave) &&
                    data.Read("twoStarRewardDataSave", read.twoStarRewardDataSave) &&
                    data.Read("threeStarRewardDataSave", read.threeStarRewardDataSave) &&
                    data.Read("devTimeMsSave", read.devTimeMsSave, 0.0f, Constants::BATTLE_TIME_MAX_MS);
    if (ok) *this = read;
    return ok;
}
