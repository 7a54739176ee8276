#pragma once

#include "scenarios/ScenarioInfo.h"

// Told which scenario the player picked from a list.
class IScenarioSelectListener {
public:
    virtual ~IScenarioSelectListener() = default;
    virtual void OnScenarioSelected(const ScenarioInfo& scenario) = 0;
};
