#pragma once

#include "ui/menu/ScenarioUIState.h"

namespace Corvane::GUI::LvlSelect {

// A finished scenario: shows the stars of its record; a tap plays it again.
class ScenarioUIPassedState : public ScenarioUIState {
public:
    using ScenarioUIState::ScenarioUIState;

    void SetupIcon() override;
    void OnSelectedScenario() override;
};

}  // namespace Corvane::GUI::LvlSelect
