#pragma once

#include "common/ISaveable.h"

namespace SaveLoadSystem {

// A manager whose state belongs to a scenario and is written to the scenario's folder; it can
// reset itself to an empty new scenario.
class IScenarioSaveable : public virtual ISaveable {
public:
    virtual void CreateNewScenario() = 0;
};

}  // namespace SaveLoadSystem
