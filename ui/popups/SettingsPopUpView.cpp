/*
 * Draws the settings: the language list, the two volume sliders and the line of send keys. The
 * drop-down holds the choice and whether it is open; the entry buttons pass their index to it, and
 * Update copies its open state to the list object. A slider movement goes through ShowVolume,
 * which redraws the fill, handle and number. This view only displays values; applying them is left
 * to the controller, which subscribes to the same widgets.
 */
#include "ui/popups/SettingsPopUpView.h"

#include <cmath>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "content/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/framework/ButtonBase.h"
#include "ui/popups/SettingsPopUpModel.h"

namespace {

constexpr const char* kSendKeyFormatKey = "GUI_SETTINGS_SEND_KEY";
constexpr const char* kPercentFormatKey = "GUI_SETTINGS_PERCENT";

// The text of a format key filled in; the text as it stands when it is not a usable format.
template <class... Args>
std::string FormatLocalized(const char* key, const Args&... args) {
    const std::string format = CommonExtensions::Localize(key);
    try {
        // The format is known only at run time, hence fmt::runtime. A translation that asks for an
        // argument not passed here throws and is shown unformatted.
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
        return format;
    }
}

// Rounds to the nearest whole percent: 0.456 gives 46, where a plain cast would give 45.
int Percent(float share) { return static_cast<int>(std::lround(share * 100.0f)); }

}  // namespace

// Each language is named in itself, so the list reads the same in every game language. Positions
// must match Languages(): a language added there needs a case here, or the names after it move up
// by one index.
std::vector<std::string> SettingsPopUpView::LanguageNames() {
    std::vector<std::string> names;
    for (Language language : SettingsPopUpModel::Languages()) {
        switch (language) {
            case Language::PL: names.emplace_back("Polski"); break;
            case Language::EN: names.emplace_back("English"); break;
            case Language::DE: names.emplace_back("Deutsch"); break;
            case Language::FR: names.emplace_back("Français"); break;
        }
    }
    return names;
}

void SettingsPopUpView::Initialize() {
    if (languageDropdown != nullptr) {
        languageDropdown->ClearOptions();
        languageDropdown->AddOptions(LanguageNames());
        const LanguageManager* language = LanguageManager::Instance();
        // -1 stands for no manager or a language not in the list; the drop-down then keeps the
        // selection it has.
        const int current = language != nullptr ? SettingsPopUpModel::IndexOf(language->CurrentLanguage()) : -1;
        if (current >= 0) languageDropdown->SetValueWithoutNotify(current);
        // Read after the value is set, so that the caption names the current language.
        if (languageCaption != nullptr) languageCaption->SetText(languageDropdown->CaptionText());
    }
    const std::vector<std::string> names = LanguageNames();
    // Stops at the shorter of the two, so surplus buttons keep the label they have.
    for (std::size_t i = 0; i < languageOptions.size() && i < names.size(); ++i) {
        auto* label = languageOptions[i] != nullptr
                          ? languageOptions[i]->GetObject().GetComponentInChildren<engine::Text>(true)
                          : nullptr;
        if (label != nullptr) label->SetText(names[i]);
    }
    // Starts with the list closed and brings listShown_ in line with that, which Update relies on.
    ShowLanguageList(false);
    RefreshTexts();
}

void SettingsPopUpView::AttachEvents() {
    if (attached_) return;
    attached_ = true;
    if (languageDropdown != nullptr) {
        subscriptions.Add<&SettingsPopUpView::OnLanguagePicked>(languageDropdown->OnValueChanged, this);
    }
    for (std::size_t i = 0; i < languageOptions.size(); ++i) {
        if (languageOptions[i] == nullptr) continue;
        // Each handler captures its own index, so the third button picks option 2, the same
        // position as in Languages().
        const int index = static_cast<int>(i);
        subscriptions.Add(languageOptions[i]->onClick, languageOptions[i], [this, index] {
            if (languageDropdown != nullptr) languageDropdown->PickOption(index);
        });
    }
    if (languageListBlocker != nullptr) {
        subscriptions.Add<&SettingsPopUpView::CloseLanguageList>(languageListBlocker->onClick, this);
    }
    if (effectsVolumeSlider != nullptr) {
        subscriptions.Add<&SettingsPopUpView::OnEffectsSliderMoved>(effectsVolumeSlider->OnValueChanged, this);
    }
    if (musicVolumeSlider != nullptr) {
        subscriptions.Add<&SettingsPopUpView::OnMusicSliderMoved>(musicVolumeSlider->OnValueChanged, this);
    }
    // The formatted texts are built here from translations, so they have to be rebuilt when the
    // language changes.
    if (LanguageManager* language = LanguageManager::Instance()) {
        subscriptions.Add<&SettingsPopUpView::RefreshTexts>(language->OnLanguageChange, this);
    }
}

void SettingsPopUpView::DettachEvents() {
    if (!attached_) return;
    attached_ = false;
    subscriptions.Clear();
}

void SettingsPopUpView::OnDestroy() {
    DettachEvents();
    PopUpView::OnDestroy();
}

void SettingsPopUpView::Update() {
    // The drop-down list only keeps whether it is open; its entries follow that here.
    const bool expanded = languageDropdown != nullptr && languageDropdown->IsExpanded();
    // Acts only when the state differs from the last one shown, not on every frame.
    if (expanded != listShown_) ShowLanguageList(expanded);
}

// The slider passed in selects the widgets to redraw; one that is not the effects slider counts as
// the music slider.
void SettingsPopUpView::ShowVolume(engine::Scrollbar* slider, float volume) {
    if (slider == nullptr) return;
    // Set without notifying, because the slider's change event leads back to this method.
    slider->SetValueWithoutNotify(volume);
    // Read back so that the fill, handle and number all follow the value the slider really holds.
    const float shown = slider->Value();
    engine::Image* fill = slider == effectsVolumeSlider ? effectsVolumeFill : musicVolumeFill;
    engine::Text* number = slider == effectsVolumeSlider ? effectsVolumeText : musicVolumeText;
    engine::RectTransform* handle = slider == effectsVolumeSlider ? effectsVolumeHandle : musicVolumeHandle;
    if (fill != nullptr) fill->SetFillAmount(shown);
    if (handle != nullptr) {
        // The handle covers the bar's share `Size`, from the left end at 0 to the right end at 1.
        handle->anchorMin = {shown * (1.0f - slider->Size()), 0.0f};
        // With a size of 0.1 and a value of 0.5 the handle spans from 0.45 to 0.55 of the bar.
        handle->anchorMax = {handle->anchorMin.x + slider->Size(), 1.0f};
        handle->SetSizeDelta({0.0f, 12.0f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (number != nullptr) number->SetText(FormatLocalized(kPercentFormatKey, Percent(shown)));
}

std::string SettingsPopUpView::SendKeysLine() const {
    const std::vector<float>& values = BattleHudSettings::Instance().percentPanel.values;
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!line.empty()) line += "    ";
        // Keys are numbered from 1: values of 25 and 50 are formatted with the pairs 1, 25 and 2,
        // 50.
        line += FormatLocalized(kSendKeyFormatKey, i + 1, static_cast<int>(std::lround(values[i])));
    }
    return line;
}

// Passes each slider its own value again, so the percent text takes on the new language while the
// volume stays the same.
void SettingsPopUpView::RefreshTexts() {
    if (sendKeysText != nullptr) sendKeysText->SetText(SendKeysLine());
    if (effectsVolumeSlider != nullptr) ShowVolume(effectsVolumeSlider, effectsVolumeSlider->Value());
    if (musicVolumeSlider != nullptr) ShowVolume(musicVolumeSlider, musicVolumeSlider->Value());
}

// The index is not needed, as the drop-down already knows the caption of its choice; the cast
// marks the parameter as deliberately unused.
void SettingsPopUpView::OnLanguagePicked(int index) {
    static_cast<void>(index);
    if (languageCaption != nullptr && languageDropdown != nullptr) {
        languageCaption->SetText(languageDropdown->CaptionText());
    }
}

void SettingsPopUpView::OnEffectsSliderMoved(float value) { ShowVolume(effectsVolumeSlider, value); }

void SettingsPopUpView::OnMusicSliderMoved(float value) { ShowVolume(musicVolumeSlider, value); }

// Only closes the drop-down; the next Update sees that and switches the list object off.
void SettingsPopUpView::CloseLanguageList() {
    if (languageDropdown != nullptr) languageDropdown->Hide();
}

void SettingsPopUpView::ShowLanguageList(bool shown) {
    // Recorded even when there is no list object, so that Update does not call this again on every
    // frame.
    listShown_ = shown;
    if (languageList != nullptr && languageList->ActiveSelf() != shown) languageList->SetActive(shown);
}
