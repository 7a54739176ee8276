#pragma once

#include "common/IScenarioSaveable.h"
#include "common/SingletonSaveableManager.h"

// A saveable manager whose state belongs to a scenario: it is written to the scenario's folder
// and can be reset to an empty new scenario.
template <class T, SaveLoadSystem::Memento U>
class SingletonScenarioSaveableManager : public SingletonSaveableManager<T, U>,
                                         public virtual SaveLoadSystem::IScenarioSaveable {
public:
    void CreateNewScenario() override {}
};
