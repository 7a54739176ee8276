#pragma once

#include "ui/popups/PopUpController.h"
#include "ui/popups/SettingsPopUpModel.h"
#include "ui/popups/SettingsPopUpView.h"

// The settings pop-up: a language picked in the list becomes the game's language at once;
// resetting the progress asks first; the credits and the privacy dialog open from here; sound,
// the two volumes and full screen apply as soon as they change.
class SettingsPopUpController : public PopUpController {
public:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void OnDropdownChanged(int index);
    void ChangeLanguage(int selectedIndex);
    void ResetGame();
    void ShowCredits();
    void ShowGdprDialog();
    void OnSoundSwitchStateChanged(bool isOn);
    void OnEffectsVolumeChanged(float volume);
    void OnMusicVolumeChanged(float volume);
    void OnFullscreenSwitchStateChanged(bool isOn);

    // Keys: Escape closes the open language list, else the settings; Enter is the back button
    // too, the settings having nothing to confirm.
    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    SettingsPopUpModel* SettingsModel() const { return settingsModel_; }
    SettingsPopUpView* SettingsView() const { return settingsView_; }

private:
    void ShowCurrentSettings();

    SettingsPopUpModel* settingsModel_ = nullptr;
    SettingsPopUpView* settingsView_ = nullptr;
    bool attached_ = false;
};
