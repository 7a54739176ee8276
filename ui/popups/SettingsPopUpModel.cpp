/*
 * Converts between list positions and languages, with a bounds check one way and a linear search
 * the other, both over Languages() so that the two directions agree.
 */
#include "ui/popups/SettingsPopUpModel.h"

std::optional<Language> SettingsPopUpModel::LanguageAt(int index) {
    const std::span<const Language> languages = Languages();
    if (index < 0 || index >= static_cast<int>(languages.size())) return std::nullopt;
    return languages[static_cast<std::size_t>(index)];
}

int SettingsPopUpModel::IndexOf(Language language) {
    const std::span<const Language> languages = Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == language) return static_cast<int>(i);
    }
    return -1;
}
