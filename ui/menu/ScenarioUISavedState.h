#pragma once

#include <string_view>

#include "ui/menu/ScenarioUIState.h"

namespace Corvane::GUI::LvlSelect {

// The scenario whose battle the player left half-way: a tap asks whether to resume it; the
// answer no starts the scenario afresh.
class ScenarioUISavedState : public ScenarioUIState {
public:
    static constexpr std::string_view kResumeQuestionKey = "GUI_LOAD_PROGRESS_INFO";

    using ScenarioUIState::ScenarioUIState;

    void SetupIcon() override;
    void OnSelectedScenario() override;
};

}  // namespace Corvane::GUI::LvlSelect
