#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/PopUpView.h"

namespace engine {
class Dropdown;
class Image;
class Object;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine
class ButtonBase;
class LanguageManager;
class UISwitch;

// The settings: the language list, sound on or off, the effects' and the music's volumes, full
// screen, the keys that choose the share sent, and buttons for resetting progress, the
// credits, the privacy dialog and closing. The language list names each language in itself;
// its open list is drawn over the rows below it. Without a window to control the full-screen
// switch is shown off and cannot be used.
class SettingsPopUpView : public PopUpView {
public:
    UISwitch* soundSwitch = nullptr;
    engine::Dropdown* languageDropdown = nullptr;
    engine::Text* languageCaption = nullptr;
    // The open list and one button per language under it, in list order.
    engine::Object* languageList = nullptr;
    std::vector<ButtonBase*> languageOptions;
    // Covers the screen under the open list's entries; a tap on it closes the list.
    ButtonBase* languageListBlocker = nullptr;
    // Says for a moment that the progress was reset.
    TimedNote* resetNote = nullptr;
    engine::Scrollbar* effectsVolumeSlider = nullptr;
    engine::Image* effectsVolumeFill = nullptr;
    engine::Text* effectsVolumeText = nullptr;
    engine::RectTransform* effectsVolumeHandle = nullptr;
    engine::Scrollbar* musicVolumeSlider = nullptr;
    engine::Image* musicVolumeFill = nullptr;
    engine::Text* musicVolumeText = nullptr;
    engine::RectTransform* musicVolumeHandle = nullptr;
    UISwitch* fullscreenSwitch = nullptr;
    engine::Text* sendKeysText = nullptr;
    ButtonBase* resetButton = nullptr;
    ButtonBase* creditsButton = nullptr;
    ButtonBase* privacyButton = nullptr;
    ButtonBase* closeButton = nullptr;

    // The language names shown for PL, EN, DE, FR: each one's own name.
    static std::vector<std::string> LanguageNames();

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    // Puts the slider, its fill, its handle and its number at a volume (0..1) without reporting it.
    void ShowVolume(engine::Scrollbar* slider, float volume);
    // The line of the send-percentage keys in the current language.
    std::string SendKeysLine() const;
    void RefreshTexts();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnLanguagePicked(int index);
    void OnEffectsSliderMoved(float value);
    void OnMusicSliderMoved(float value);
    void ShowLanguageList(bool shown);
    void CloseLanguageList();

    bool listShown_ = false;
    bool attached_ = false;
};
