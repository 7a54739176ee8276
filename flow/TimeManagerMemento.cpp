/*
 * Carries the clock's millisecond counter between a TimeManager and JSON, with writing and reading
 * sharing one key.
 */
#include "flow/TimeManagerMemento.h"

#include "common/Constants.h"
#include "flow/TimeManager.h"

void TimeManagerMemento::CreateMemento(IManager& sourceManager) {
    // A manager of another type leaves the counter as it was.
    if (const auto* clock = dynamic_cast<const TimeManager*>(&sourceManager)) CreateMemento(*clock);
}

void TimeManagerMemento::CreateMemento(const TimeManager& sourceManager) {
    currentMsCounterSave = sourceManager.CurrentMilisecondsCounter();
}

nlohmann::json TimeManagerMemento::ToJson() const {
    return nlohmann::json{{"currentMsCounterSave", SaveLoadSystem::MementoWriter::Float(currentMsCounterSave)}};
}

bool TimeManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    // Read fills a local first, so a refused value never reaches the member.
    float counter = 0.0f;
    if (!data.Read("currentMsCounterSave", counter, 0.0f, Constants::BATTLE_TIME_MAX_MS)) return false;
    currentMsCounterSave = counter;
    return true;
}
