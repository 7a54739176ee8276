#pragma once

#include "ui/menu/ScenarioUIState.h"

namespace Corvane::GUI::LvlSelect {

// An open scenario the player has not finished: it moves on to passed once finished, or to
// saved while its battle is the one kept half-way. A tap starts the scenario.
class ScenarioUIAvailableState : public ScenarioUIState {
public:
    using ScenarioUIState::ScenarioUIState;

    bool TrySwicthState() override;
    void SetupIcon() override;
    void OnSelectedScenario() override;
};

}  // namespace Corvane::GUI::LvlSelect
