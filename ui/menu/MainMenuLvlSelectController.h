#pragma once

#include "ui/menu/CarouselScreenController.h"
#include "ui/menu/MainMenuLvlSelectModel.h"
#include "ui/menu/MainMenuLvlSelectView.h"
#include "ui/popups/IScenarioSelectListener.h"

namespace Corvane::GUI::LvlSelect {

// The level select screen of the main menu: built each time it is shown, so it always shows the
// player's current record, and taken down when it has been hidden.
class MainMenuLvlSelectController : public CarouselScreenController, public IScenarioSelectListener {
public:
    void FocusScreen() override;
    void UnFocusScreen() override;
    // Starts the scenario as a new battle.
    void OnScenarioSelected(const ScenarioInfo& scenario) override;

    MainMenuLvlSelectModel* LvlSelectModel() const { return GetModel<MainMenuLvlSelectModel>(); }
    MainMenuLvlSelectView* LvlSelectView() const { return GetView<MainMenuLvlSelectView>(); }
};

}  // namespace Corvane::GUI::LvlSelect
