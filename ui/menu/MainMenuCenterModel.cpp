/*
 * Passes the centre screen's requests to the managers that carry them out. Each manager is looked
 * up through Instance() at the moment of the call and not kept, so there is no pointer here that
 * could outlive it.
 */
#include "ui/menu/MainMenuCenterModel.h"

#include "devtools/AppVersionDisplayer.h"
#include "engine/core/Debug.h"
#include "services/MobileServicesManager.h"
#include "ui/popups/PopUpManager.h"

// Static, so the view can fill its label without holding a model.
std::string MainMenuCenterModel::VersionInfo() { return AppVersionDisplayer::GetCurrentAppVersionInfo(); }

void MainMenuCenterModel::SlideTo(MainMenuCarouselController::ScreenType screen) const {
    MainMenuCarouselController* carousel = MainMenuCarouselController::Instance();
    if (carousel == nullptr) {
        engine::Debug::LogWarning("MainMenuCenterModel: there is no carousel to slide");
        return;
    }
    carousel->MakeTransitionToScreen(screen);
}

// Returns the pop-up that was opened, or null when there is no manager to open it.
PopUpController* MainMenuCenterModel::OpenSettings() const {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) {
        engine::Debug::LogWarning("MainMenuCenterModel: there is no PopUpManager for the settings");
        return nullptr;
    }
    return popUps->ShowSettingsPopUp();
}

// Without a services manager this returns silently, unlike the slide and the settings, which log a
// warning.
void MainMenuCenterModel::OpenLeaderboards() const {
    if (MobileServicesManager* services = MobileServicesManager::Instance()) services->ShowLeaderboard();
}

void MainMenuCenterModel::OpenRatingDialog() const {
    if (MobileServicesManager* services = MobileServicesManager::Instance()) services->ShowRatingDialog();
}
