#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The languages of the game's texts. The number is also the language's column in the text files.
enum class Language : std::int32_t {
    PL = 1,
    EN = 2,
    DE = 3,
    FR = 4,
};

inline constexpr Language kAllLanguages[] = {Language::PL, Language::EN, Language::DE, Language::FR};

// "PL", "EN", "DE", "FR"; empty for a value that is none of them.
std::string_view LanguageName(Language language);
// The language of an exact (case-sensitive) name, or none.
std::optional<Language> LanguageFromName(std::string_view name);

// The language of a POSIX locale name ("de_DE.UTF-8", "fr_CA", "pl"): English for every locale
// whose language is not one of the game's, for "C", "POSIX" and for an empty name.
Language LanguageFromLocale(std::string_view locale);
// The locale the messages of this process would use: LC_ALL, else LC_MESSAGES, else LANG (the
// first one set and not empty), as its language.
Language SystemLanguage();
