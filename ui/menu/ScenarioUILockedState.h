#pragma once

#include <string_view>

#include "ui/menu/ScenarioUIState.h"

namespace Corvane::GUI::LvlSelect {

// A scenario the player cannot play yet: the first scenario is always open, any other opens
// once the scenario before it in the catalogue is finished.
class ScenarioUILockedState : public ScenarioUIState {
public:
    static constexpr int FIRST_SCENARIO_NO = 1;
    static constexpr std::string_view LOCKED_LVL_NAME = "???";

    using ScenarioUIState::ScenarioUIState;

    bool TrySwicthState() override;
    void SetupIcon() override;
};

}  // namespace Corvane::GUI::LvlSelect
