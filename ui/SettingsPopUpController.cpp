/*
 * Connects the settings widgets to the managers that own the values. Initialize finds the model
 * and view and shows the current state; AttachEvents then subscribes a handler to each widget
 * present, and DettachEvents removes the same set. A handler passes its change straight to the
 * audio, language or window service, so this class keeps no copy of a setting. Widgets and
 * managers may be missing: each is checked before use, and its part is skipped.
 */
#include "ui/SettingsPopUpController.h"

#include <optional>

#include "common/Constants.h"
#include "content/AudioManager.h"
#include "content/LanguageManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/IWindowControl.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Scrollbar.h"
#include "flow/GameManager.h"
#include "services/MobileServicesManager.h"
#include "ui/ButtonBase.h"
#include "ui/PopUpManager.h"
#include "ui/UISwitch.h"

void SettingsPopUpController::Initialize() {
    PopUpController::Initialize();
    settingsModel_ = GetModel<SettingsPopUpModel>();
    settingsView_ = GetView<SettingsPopUpView>();
    if (settingsModel_ == nullptr || settingsView_ == nullptr) {
        engine::Debug::LogError(
            "SettingsPopUpController: the pop-up needs a SettingsPopUpModel and a SettingsPopUpView");
        // ShowCurrentSettings dereferences the view unchecked, so it must not be reached without
        // one.
        return;
    }
    ShowCurrentSettings();
}

// The switches are set without notifying, or merely showing a state would run the handlers that
// write it back.
void SettingsPopUpController::ShowCurrentSettings() {
    SettingsPopUpView& shown = *settingsView_;
    const AudioManager* audio = AudioManager::Instance();
    // Without an AudioManager the switch shows on and both volumes show 1.0. The switch means
    // audible, the opposite of the mute flag: muted audio shows it off.
    if (shown.soundSwitch != nullptr)
        shown.soundSwitch->SetIsOnWithoutNotify(audio == nullptr || !audio->IsAudioMute());
    shown.ShowVolume(shown.effectsVolumeSlider, audio != nullptr ? audio->SoundVolume() : 1.0f);
    shown.ShowVolume(shown.musicVolumeSlider, audio != nullptr ? audio->MusicVolume() : 1.0f);
    if (shown.fullscreenSwitch != nullptr) {
        const engine::IWindowControl* window = GetEngine().WindowControl();
        shown.fullscreenSwitch->SetIsOnWithoutNotify(window != nullptr && window->IsFullscreen());
        // With no window control there is nothing to switch, so the switch shows off and does not
        // react.
        shown.fullscreenSwitch->SetInteractable(window != nullptr);
    }
}

void SettingsPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // A second subscription would run each handler twice for one change, so attached_ stops a
    // repeated call here. Only the view is needed for the wiring.
    if (attached_ || settingsView_ == nullptr) return;
    SettingsPopUpView& shown = *settingsView_;
    if (shown.languageDropdown != nullptr) {
        shown.languageDropdown->OnValueChanged.Subscribe<&SettingsPopUpController::OnDropdownChanged>(this);
    }
    if (shown.resetButton != nullptr) shown.resetButton->onClick.Subscribe<&SettingsPopUpController::ResetGame>(this);
    if (shown.creditsButton != nullptr) {
        shown.creditsButton->onClick.Subscribe<&SettingsPopUpController::ShowCredits>(this);
    }
    if (shown.privacyButton != nullptr) {
        shown.privacyButton->onClick.Subscribe<&SettingsPopUpController::ShowGdprDialog>(this);
    }
    // Closing needs nothing from this class, so the button calls the inherited ClosePopUp
    // directly.
    if (shown.closeButton != nullptr) shown.closeButton->onClick.Subscribe<&PopUpController::ClosePopUp>(this);
    if (shown.soundSwitch != nullptr) {
        shown.soundSwitch->onStateChanged.Subscribe<&SettingsPopUpController::OnSoundSwitchStateChanged>(this);
    }
    if (shown.fullscreenSwitch != nullptr) {
        shown.fullscreenSwitch->onStateChanged.Subscribe<&SettingsPopUpController::OnFullscreenSwitchStateChanged>(
            this);
    }
    if (shown.effectsVolumeSlider != nullptr) {
        shown.effectsVolumeSlider->OnValueChanged.Subscribe<&SettingsPopUpController::OnEffectsVolumeChanged>(this);
    }
    if (shown.musicVolumeSlider != nullptr) {
        shown.musicVolumeSlider->OnValueChanged.Subscribe<&SettingsPopUpController::OnMusicVolumeChanged>(this);
    }
    attached_ = true;
}

// Undoes AttachEvents in reverse, own subscriptions first and the base class after. Each
// subscription made there needs its match here, with the same method and object; one left out
// could call a controller that is already gone.
void SettingsPopUpController::DettachEvents() {
    if (attached_ && settingsView_ != nullptr) {
        SettingsPopUpView& shown = *settingsView_;
        if (shown.languageDropdown != nullptr) {
            shown.languageDropdown->OnValueChanged.Unsubscribe<&SettingsPopUpController::OnDropdownChanged>(this);
        }
        if (shown.resetButton != nullptr) {
            shown.resetButton->onClick.Unsubscribe<&SettingsPopUpController::ResetGame>(this);
        }
        if (shown.creditsButton != nullptr) {
            shown.creditsButton->onClick.Unsubscribe<&SettingsPopUpController::ShowCredits>(this);
        }
        if (shown.privacyButton != nullptr) {
            shown.privacyButton->onClick.Unsubscribe<&SettingsPopUpController::ShowGdprDialog>(this);
        }
        if (shown.closeButton != nullptr) shown.closeButton->onClick.Unsubscribe<&PopUpController::ClosePopUp>(this);
        if (shown.soundSwitch != nullptr) {
            shown.soundSwitch->onStateChanged.Unsubscribe<&SettingsPopUpController::OnSoundSwitchStateChanged>(this);
        }
        if (shown.fullscreenSwitch != nullptr) {
            shown.fullscreenSwitch->onStateChanged
                .Unsubscribe<&SettingsPopUpController::OnFullscreenSwitchStateChanged>(this);
        }
        if (shown.effectsVolumeSlider != nullptr) {
            shown.effectsVolumeSlider->OnValueChanged.Unsubscribe<&SettingsPopUpController::OnEffectsVolumeChanged>(
                this);
        }
        if (shown.musicVolumeSlider != nullptr) {
            shown.musicVolumeSlider->OnValueChanged.Unsubscribe<&SettingsPopUpController::OnMusicVolumeChanged>(this);
        }
    }
    // Cleared even when there is no view, so that a later AttachEvents is not turned away.
    attached_ = false;
    PopUpController::DettachEvents();
}

void SettingsPopUpController::OnDropdownChanged(int index) { ChangeLanguage(index); }

// An index for which the model has no language leaves the current one in place.
void SettingsPopUpController::ChangeLanguage(int selectedIndex) {
    const std::optional<Language> language = SettingsPopUpModel::LanguageAt(selectedIndex);
    if (!language) return;
    if (LanguageManager* manager = LanguageManager::Instance()) manager->SetLanguage(*language);
}

void SettingsPopUpController::ResetGame() {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) return;
    // The question may be answered after the settings have closed, so the callback holds a Ref
    // instead of a bare pointer and asks it again before touching the view.
    const engine::Ref<SettingsPopUpController> self(this);
    popUps->ShowDestructiveOkCancelPopUp(std::string(Constants::LOC_RESET_INFO), [self] {
        // Looked up when the callback runs, not when the question opens. Without a GameManager
        // nothing is reset, and the note that says it is done is not shown either.
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return;
        game->ResetGame();
        // Nothing else on the open settings changes, so the player is told it is done.
        const SettingsPopUpController* settings = self.Get();
        if (settings != nullptr && settings->SettingsView() != nullptr &&
            settings->SettingsView()->resetNote != nullptr) {
            settings->SettingsView()->resetNote->Show("GUI_SETTINGS_RESET_DONE");
        }
    });
}

void SettingsPopUpController::ShowCredits() {
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->ShowCreditsPopUp();
}

void SettingsPopUpController::ShowGdprDialog() {
    if (MobileServicesManager* services = MobileServicesManager::Instance()) services->ShowGdprDialog(true);
}

// Turned round to match ShowCurrentSettings: switch on stores mute as false, switch off stores it
// as true.
void SettingsPopUpController::OnSoundSwitchStateChanged(bool isOn) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetAudioMute(!isOn);
}

void SettingsPopUpController::OnEffectsVolumeChanged(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolume(volume);
}

void SettingsPopUpController::OnMusicVolumeChanged(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(volume);
}

void SettingsPopUpController::OnFullscreenSwitchStateChanged(bool isOn) {
    if (engine::IWindowControl* window = GetEngine().WindowControl()) window->SetFullscreen(isOn);
}

// The primary key has no action of its own here; it closes things just as the back key does.
bool SettingsPopUpController::OnPrimaryKey() { return OnBackKey(); }

// Undoes one layer for each press: an open language list takes the key first, and only the next
// press reaches the close button. Going through the buttons' Press lets them decide whether they
// accept it. The result tells whether the key was used.
bool SettingsPopUpController::OnBackKey() {
    if (settingsView_ == nullptr) return false;
    // The list's outside catcher is on screen only while the list is open.
    if (settingsView_->languageListBlocker != nullptr && settingsView_->languageListBlocker->Press()) return true;
    return settingsView_->closeButton != nullptr && settingsView_->closeButton->Press();
}
