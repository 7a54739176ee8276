/*
 * Connects the settings widgets to the managers that hold the real state. Initialize finds the
 * model and view and copies the current sound, volume and window state into the widgets; it has to
 * precede AttachEvents, which subscribes through the stored view. From then on each change goes
 * from a widget to its handler and on to a manager. The managers are looked up at the time of each
 * call, and a handler whose manager is absent does nothing.
 */
#include "ui/popups/SettingsPopUpController.h"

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
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UISwitch.h"
#include "ui/popups/PopUpManager.h"

void SettingsPopUpController::Initialize() {
    PopUpController::Initialize();
    settingsModel_ = GetModel<SettingsPopUpModel>();
    settingsView_ = GetView<SettingsPopUpView>();
    if (settingsModel_ == nullptr || settingsView_ == nullptr) {
        engine::Debug::LogError(
            "SettingsPopUpController: the pop-up needs a SettingsPopUpModel and a SettingsPopUpView");
        return;
    }
    ShowCurrentSettings();
}

// Needs a non-null settingsView_, which Initialize checks before the call. Switches are set
// without notifying, so that showing the state is not taken for a change by the player.
void SettingsPopUpController::ShowCurrentSettings() {
    SettingsPopUpView& shown = *settingsView_;
    // With no audio manager the widgets show sound on and both volumes at 1.
    const AudioManager* audio = AudioManager::Instance();
    if (shown.soundSwitch != nullptr)
        shown.soundSwitch->SetIsOnWithoutNotify(audio == nullptr || !audio->IsAudioMute());
    shown.ShowVolume(shown.effectsVolumeSlider, audio != nullptr ? audio->SoundVolume() : 1.0f);
    shown.ShowVolume(shown.musicVolumeSlider, audio != nullptr ? audio->MusicVolume() : 1.0f);
    if (shown.fullscreenSwitch != nullptr) {
        // With no window control the switch shows off and cannot be used.
        const engine::IWindowControl* window = GetEngine().WindowControl();
        shown.fullscreenSwitch->SetIsOnWithoutNotify(window != nullptr && window->IsFullscreen());
        shown.fullscreenSwitch->SetInteractable(window != nullptr);
    }
}

// The base runs on every call; the flag guards only the subscriptions made here, so a second call
// does not make the handlers run twice per event.
void SettingsPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    if (attached_ || settingsView_ == nullptr) return;
    SettingsPopUpView& shown = *settingsView_;
    if (shown.languageDropdown != nullptr) {
        subscriptions.Add<&SettingsPopUpController::OnDropdownChanged>(shown.languageDropdown->OnValueChanged, this);
    }
    if (shown.resetButton != nullptr) {
        subscriptions.Add<&SettingsPopUpController::ResetGame>(shown.resetButton->onClick, this);
    }
    if (shown.creditsButton != nullptr) {
        subscriptions.Add<&SettingsPopUpController::ShowCredits>(shown.creditsButton->onClick, this);
    }
    if (shown.privacyButton != nullptr) {
        subscriptions.Add<&SettingsPopUpController::ShowGdprDialog>(shown.privacyButton->onClick, this);
    }
    if (shown.closeButton != nullptr) subscriptions.Add<&PopUpController::ClosePopUp>(shown.closeButton->onClick, this);
    if (shown.soundSwitch != nullptr) {
        subscriptions.Add<&SettingsPopUpController::OnSoundSwitchStateChanged>(shown.soundSwitch->onStateChanged, this);
    }
    if (shown.fullscreenSwitch != nullptr) {
        subscriptions.Add<&SettingsPopUpController::OnFullscreenSwitchStateChanged>(
            shown.fullscreenSwitch->onStateChanged, this);
    }
    if (shown.effectsVolumeSlider != nullptr) {
        subscriptions.Add<&SettingsPopUpController::OnEffectsVolumeChanged>(shown.effectsVolumeSlider->OnValueChanged,
                                                                            this);
    }
    if (shown.musicVolumeSlider != nullptr) {
        subscriptions.Add<&SettingsPopUpController::OnMusicVolumeChanged>(shown.musicVolumeSlider->OnValueChanged,
                                                                          this);
    }
    // Set only once a view was there to subscribe to, so a call made without one leaves a later
    // call free to attach.
    attached_ = true;
}

// Own subscriptions go before the base detaches, the reverse of AttachEvents. Resetting the flag
// lets the pop-up be attached again.
void SettingsPopUpController::DettachEvents() {
    subscriptions.Clear();
    attached_ = false;
    PopUpController::DettachEvents();
}

void SettingsPopUpController::OnDropdownChanged(int index) { ChangeLanguage(index); }

// The index counts in the order of SettingsPopUpModel::Languages(). An index outside it, such as
// -1, leaves the language as it is.
void SettingsPopUpController::ChangeLanguage(int selectedIndex) {
    const std::optional<Language> language = SettingsPopUpModel::LanguageAt(selectedIndex);
    if (!language) return;
    if (LanguageManager* manager = LanguageManager::Instance()) manager->SetLanguage(*language);
}

void SettingsPopUpController::ResetGame() {
    PopUpManager* popUps = PopUpManager::Instance();
    if (popUps == nullptr) return;
    // The question may be answered after the settings are gone, so the callback holds a Ref and
    // checks it instead of capturing this. The reset itself does not depend on the settings; only
    // the note does.
    const engine::Ref<SettingsPopUpController> self(this);
    popUps->ShowDestructiveOkCancelPopUp(std::string(Constants::LOC_RESET_INFO), [self] {
        // Looked up when the callback runs, not when the question is asked.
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

// The switch means sound on while the manager stores mute, hence the negation; ShowCurrentSettings
// negates the same way.
void SettingsPopUpController::OnSoundSwitchStateChanged(bool isOn) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetAudioMute(!isOn);
}

// Only passes the volume on. The view has its own subscription to the same slider and redraws the
// fill, handle and number.
void SettingsPopUpController::OnEffectsVolumeChanged(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolume(volume);
}

void SettingsPopUpController::OnMusicVolumeChanged(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(volume);
}

void SettingsPopUpController::OnFullscreenSwitchStateChanged(bool isOn) {
    if (engine::IWindowControl* window = GetEngine().WindowControl()) window->SetFullscreen(isOn);
}

bool SettingsPopUpController::OnPrimaryKey() { return OnBackKey(); }

// The order matters: a press taken by the blocker uses up the key, so one Escape cannot close both
// the list and the settings. The result is false when there is no view or when neither button
// takes the press.
bool SettingsPopUpController::OnBackKey() {
    if (settingsView_ == nullptr) return false;
    // The list's outside catcher is on screen only while the list is open.
    if (settingsView_->languageListBlocker != nullptr && settingsView_->languageListBlocker->Press()) return true;
    return settingsView_->closeButton != nullptr && settingsView_->closeButton->Press();
}
