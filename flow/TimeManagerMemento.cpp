/*
 * Copies the clock's elapsed milliseconds into the memento; a manager of another type leaves the
 * stored value unchanged.
 */
#include "flow/TimeManagerMemento.h"

#include "flow/TimeManager.h"

void TimeManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* clock = dynamic_cast<const TimeManager*>(&sourceManager)) CreateMemento(*clock);
}

void TimeManagerMemento::CreateMemento(const TimeManager& sourceManager) {
    currentMsCounterSave = sourceManager.CurrentMilisecondsCounter();
}
