/*
 * Converts the game's languages to and from their names, and turns the first usable locale
 * variable into a language, with English as the fallback.
 */
#include "content/Language.h"

#include <cctype>
#include <cstdlib>
#include <string>

std::string_view LanguageName(Language language) {
    switch (language) {
        case Language::PL: return "PL";
        case Language::EN: return "EN";
        case Language::DE: return "DE";
        case Language::FR: return "FR";
    }
    return {};
}

std::optional<Language> LanguageFromName(std::string_view name) {
    // An empty name matches none, since all four languages have a name.
    for (Language language : kAllLanguages) {
        if (LanguageName(language) == name) return language;
    }
    return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
    // The language code is what comes before the territory, the codeset and the modifier.
    const std::size_t end = locale.find_first_of("_.@-");
    // Without a separator `end` is npos and the whole name is taken; "de_DE.UTF-8" gives "de".
    std::string code(locale.substr(0, end));
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "pl") return Language::PL;
    if (code == "de") return Language::DE;
    if (code == "fr") return Language::FR;
    return Language::EN;
}

Language SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return Language::EN;
}
