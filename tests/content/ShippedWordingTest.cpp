#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/FilesContainerSetup.h"
#include "content/LanguageManager.h"
#include "content/LocalizedNumbers.h"
#include "engine/files/SettingsAssets.h"
#include "progression/UpgradeEffects.h"
#include "support/LanguageFixture.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using FileType = FilesContainerSetup::FileType;

FilesContainerSetup WordingShippedSetup() {
    const fs::path root(test_support::SourceTreePath());
    engine::SettingsAssets assets(root / "data" / "Settings");
    std::optional<engine::SettingsReader> reader = assets.Reader(FilesContainerSetup::kAssetName);
    FilesContainerSetup setup = reader ? FilesContainerSetup::Read(*reader) : FilesContainerSetup();
    setup.contentRoot = root / "data";
    return setup;
}

// The words of a text, lower-cased (ASCII letters only; accented letters stay as they are and
// count as letters). A "t" or "l" cut off by an apostrophe comes out as "t'" or "l'".
std::vector<std::string> WordingWordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool apostrophe = c == '\'' || text.substr(i).starts_with("\xE2\x80\x99");  // ' or ’
        if (apostrophe) {
            if (!word.empty()) word += '\'';
            flush();
            if (c != '\'') i += 2;
            continue;
        }
        // "\n" in a stored text is a line break, not the letter n.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            flush();
            ++i;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        if (!letter) {
            flush();
            continue;
        }
        word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    flush();
    return words;
}

TEST(ShippedWordingTest, WordsAreSplitAtApostrophesSpacesAndLineBreaks) {
    EXPECT_EQ(WordingWordsOf("Tu as\\nt’offre l'arbre"),
              (std::vector<std::string>{"tu", "as", "t'", "offre", "l'", "arbre"}));
    EXPECT_EQ(WordingWordsOf("Statut du tutoriel, a-t-il"),
              (std::vector<std::string>{"statut", "du", "tutoriel", "a", "t", "il"}));
}

// The player is addressed as "vous" in every French text: none of the familiar pronouns and
// possessives stands as a word of its own (the euphonic "t" of "a-t-il" is no pronoun).
TEST(ShippedWordingTest, TheFrenchColumnAddressesThePlayerAsVous) {
    const std::set<std::string> familiar = {"tu", "te", "t'", "toi", "ton", "ta", "tes", "tien", "tienne"};
    const FilesContainerSetup setup = WordingShippedSetup();
    int texts = 0;
    for (FileType type : {FileType::TEXTS, FileType::DESCRIPTIONS, FileType::SINGLES, FileType::NOTES}) {
        for (const auto& [key, text] : setup.GetTextFilesContentForLanguageAndType(Language::FR, type)) {
            ++texts;
            for (const std::string& word : WordingWordsOf(text)) {
                EXPECT_FALSE(familiar.count(word)) << key << " says \"" << word << "\": " << text;
            }
        }
    }
    EXPECT_GE(texts, 100) << "the French column of every file is read";
}

struct DecimalCase {
    const char* name;
    Language language;
    float value;
    const char* line;  // the attack effect's description line
};

class ShippedDecimalsTest : public testing::TestWithParam<DecimalCase> {};

// The effect lines of the tree write decimals the way the language does.
TEST_P(ShippedDecimalsTest, TheEffectLineWritesTheValueInTheLanguagesNumberFormat) {
    const DecimalCase& c = GetParam();
    LanguageFixture fixture;
    fixture.setup = WordingShippedSetup();
    LanguageManager* manager = fixture.StartManager(c.language);
    const TechnologyTree::TextLookup texts = [manager](std::string_view key) {
        return manager->GetTextByKey(std::string(key));
    };
    const TechnologyTree::ChangeAttackPercentUpgradeEffect effect(c.value);
    EXPECT_EQ(effect.GetInfo("UPGRADE_EFFECT_ATTACK", texts), c.line);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedDecimalsTest,
                         testing::Values(DecimalCase{"PolishComma", Language::PL, 1.5f, "Siła ataku +1,5%"},
                                         DecimalCase{"EnglishPoint", Language::EN, 1.5f, "Attack strength +1.5%"},
                                         DecimalCase{"GermanComma", Language::DE, 1.5f, "Angriffsstärke +1,5 %"},
                                         DecimalCase{"FrenchComma", Language::FR, 1.5f, "Puissance d'attaque +1,5 %"},
                                         DecimalCase{"FrenchNegative", Language::FR, -2.25f,
                                                     "Puissance d'attaque -2,25 %"},
                                         DecimalCase{"GermanWhole", Language::DE, 10.0f, "Angriffsstärke +10 %"},
                                         DecimalCase{"EnglishWhole", Language::EN, 5.0f, "Attack strength +5%"}),
                         [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

TEST(ShippedDecimalsTest, WithoutASeparatorTextTheNumberKeepsItsPoint) {
    EXPECT_EQ(localizednumbers::DecimalSeparator(nullptr), ".");
    EXPECT_EQ(localizednumbers::DecimalSeparator([](std::string_view key) { return std::string(key); }), ".");
    EXPECT_EQ(localizednumbers::WithDecimalSeparator("1.5", ","), "1,5");
    EXPECT_EQ(localizednumbers::WithDecimalSeparator("200", ","), "200");
}

// The info box's bottom line of an open upgrade the player has no point for says what is
// missing; it must not read like the line of an owned one ("Unlocked" sounded like owned).
struct OpenLineCase {
    Language language;
    const char* mentions;  // the language's word for an upgrade point
};

class ShippedOpenUpgradeLineTest : public testing::TestWithParam<OpenLineCase> {};

TEST_P(ShippedOpenUpgradeLineTest, TheOpenUpgradesLineAsksForAnUpgradePoint) {
    LanguageFixture fixture;
    fixture.setup = WordingShippedSetup();
    LanguageManager* manager = fixture.StartManager(GetParam().language);
    const std::string open = manager->GetTextByKey("GUI_UPGRADE_UNLOCK");
    EXPECT_NE(open.find(GetParam().mentions), std::string::npos) << open;
    std::set<std::string> lines;
    for (const char* key : {"GUI_UPGRADE_LOCK", "GUI_UPGRADE_UNLOCK", "GUI_UPGRADE_HOLD_BUY", "GUI_UPGRADE_OWNED"}) {
        lines.insert(manager->GetTextByKey(key));
    }
    EXPECT_EQ(lines.size(), 4u) << "each state has its own line";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedOpenUpgradeLineTest,
                         testing::Values(OpenLineCase{Language::PL, "punkt ulepsze"},
                                         OpenLineCase{Language::EN, "upgrade point"},
                                         OpenLineCase{Language::DE, "Verbesserungspunkt"},
                                         OpenLineCase{Language::FR, "point d’amélioration"}),
                         [](const testing::TestParamInfo<OpenLineCase>& info) {
                             return std::string(LanguageName(info.param.language));
                         });

}  // namespace
