#pragma once

class PopUpController;

// The scenario list as the game's start needs it: a start in the game scene without a scenario
// offers the list. The pop-up manager implements it; the game manager finds it among the live
// objects.
class IScenarioSelectPopUps {
public:
    virtual ~IScenarioSelectPopUps() = default;

    // None when the list cannot be shown.
    virtual PopUpController* ShowScenarioSelectPopUp() = 0;
};
