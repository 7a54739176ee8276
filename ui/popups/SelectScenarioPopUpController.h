#pragma once

#include <functional>

#include "ui/popups/IScenarioSelectListener.h"
#include "ui/popups/PopUpController.h"
#include "ui/popups/SelectScenarioPopUpModel.h"
#include "ui/popups/SelectScenarioPopUpView.h"

// The scenario list pop-up: a tapped entry loads that scenario's battle and closes the list
// (it stays open while the player is asked about replacing a saved battle).
// The back button closes it with no choice and then runs onBack, which the opener sets to
// lead the player back to where the list was opened from.
class SelectScenarioPopUpController : public PopUpController, public IScenarioSelectListener {
public:
    std::function<void()> onBack;

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;
    void OnScenarioSelected(const ScenarioInfo& scenario) override;
    void BackButtonClick();

    // Keys: Escape is the back button; Enter does nothing, no entry being
    // chosen.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    SelectScenarioPopUpModel* ScenarioModel() const { return scenarioModel_; }
    SelectScenarioPopUpView* ScenarioView() const { return scenarioView_; }

private:
    SelectScenarioPopUpModel* scenarioModel_ = nullptr;
    SelectScenarioPopUpView* scenarioView_ = nullptr;
    bool backAttached_ = false;
};
