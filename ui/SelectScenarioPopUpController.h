#pragma once

#include "ui/IScenarioSelectListener.h"
#include "ui/PopUpController.h"
#include "ui/SelectScenarioPopUpModel.h"
#include "ui/SelectScenarioPopUpView.h"

// The scenario list pop-up: a tapped entry loads that scenario's battle and closes the list.
class SelectScenarioPopUpController : public PopUpController, public IScenarioSelectListener {
public:
    void Initialize() override;
    void OnScenarioSelected(const ScenarioInfo& scenario) override;

    SelectScenarioPopUpModel* ScenarioModel() const { return scenarioModel_; }
    SelectScenarioPopUpView* ScenarioView() const { return scenarioView_; }

private:
    SelectScenarioPopUpModel* scenarioModel_ = nullptr;
    SelectScenarioPopUpView* scenarioView_ = nullptr;
};
