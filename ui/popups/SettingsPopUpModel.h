#pragma once

#include <optional>
#include <span>

#include "content/Language.h"
#include "ui/popups/PopUpModel.h"

// The settings' state: the languages the list offers, in declaration order, so an index of
// the list is a language.
class SettingsPopUpModel : public PopUpModel {
public:
    static std::span<const Language> Languages() { return kAllLanguages; }
    // The language at a list index, none outside the list.
    static std::optional<Language> LanguageAt(int index);
    // The list index of a language, -1 for none of them.
    static int IndexOf(Language language);
};
