#pragma once

#include "flow/ILoadingProgress.h"
#include "ui/popups/LoadingPopUpModel.h"
#include "ui/popups/LoadingPopUpVIew.h"
#include "ui/popups/PopUpController.h"

// The loading-progress pop-up: the scene loader opens it with the number of steps and reports
// each step done. Into a battle, it shows the scenario on its way and its star times.
class LoadingPopUpController : public PopUpController, public ILoadingProgress {
public:
    void InitializePopUp(float maxValue);
    // Fills the bar to progressValue / MaxValue; a maximum of 0 or less shows it full.
    void RefreshPopUp(float progressValue) override;

    void Initialize() override;

private:
    LoadingPopUpModel* loadingModel_ = nullptr;
    LoadingPopUpVIew* loadingView_ = nullptr;
};
