/*
 * Checks how a locale string, the process environment and a language's short name are each turned
 * into a Language. The environment cases write three variables for each row and then ask
 * SystemLanguage, while the name cases go from LanguageName back through LanguageFromName. An
 * unsupported locale falls back to English, whereas an unknown name gives no language at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Language.h"
#include "support/ScopedEnvironment.h"

namespace {

struct LocaleCase {
    const char* locale;
    Language expected;
};

class LanguageFromLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocaleTest, TheLocaleGivesItsLanguageOrEnglish) {
    EXPECT_EQ(LanguageFromLocale(GetParam().locale), GetParam().expected) << GetParam().locale;
}

// The language code must match as a whole but in either case: "PL_pl" is Polish, while "plx_PL" is
// English although it begins with "pl". Encoding and "@" modifier do not change the result.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageFromLocaleTest,
                         testing::Values(LocaleCase{"de_DE.UTF-8", Language::DE}, LocaleCase{"fr_CA", Language::FR},
                                         LocaleCase{"pl_PL", Language::PL}, LocaleCase{"en_US", Language::EN},
                                         LocaleCase{"ja_JP", Language::EN}, LocaleCase{"", Language::EN},
                                         LocaleCase{"C", Language::EN}, LocaleCase{"POSIX", Language::EN},
                                         LocaleCase{"C.UTF-8", Language::EN}, LocaleCase{"de", Language::DE},
                                         LocaleCase{"fr_FR@euro", Language::FR}, LocaleCase{"PL_pl", Language::PL},
                                         LocaleCase{"plx_PL", Language::EN}));

TEST(SystemLanguageTest, TheFirstSetVariableOfLcAllLcMessagesLangDecides) {
    struct VariablesCase {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // A set but empty variable is passed over, so the second row gets German from LC_MESSAGES. In
    // the last row LC_ALL holds an unsupported locale and still decides: English, not the German
    // of LANG.
    const VariablesCase cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "pl_PL.UTF-8", Language::FR},
        {"", "de_DE.UTF-8", "pl_PL.UTF-8", Language::DE},
        {nullptr, nullptr, "pl_PL.UTF-8", Language::PL},
        {nullptr, "", "", Language::EN},
        {nullptr, nullptr, nullptr, Language::EN},
        {"ja_JP.UTF-8", nullptr, "de_DE", Language::EN},
    };
    for (const VariablesCase& c : cases) {
        ScopedEnvironment environment;
        // Each row sets or unsets all three variables, so a value from the machine or the row
        // before cannot decide.
        auto set = [&environment](const char* name, const char* value) {
            if (value == nullptr) {
                environment.Unset(name);
            } else {
                environment.Set(name, value);
            }
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(SystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(LanguageNameTest, NamesReadBackExactlyAndNothingElseIsALanguage) {
    for (Language language : kAllLanguages) {
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language);
    }
    // The numbers are the columns of the text files.
    EXPECT_EQ(static_cast<int>(Language::PL), 1);
    EXPECT_EQ(static_cast<int>(Language::EN), 2);
    EXPECT_EQ(static_cast<int>(Language::DE), 3);
    EXPECT_EQ(static_cast<int>(Language::FR), 4);
    // Reading a name is strict: lower case or a trailing space is enough to give no language.
    EXPECT_EQ(LanguageFromName("en"), std::nullopt);
    EXPECT_EQ(LanguageFromName("EN "), std::nullopt);
    EXPECT_EQ(LanguageFromName(""), std::nullopt);
    EXPECT_EQ(LanguageFromName("ES"), std::nullopt);
}

}  // namespace
