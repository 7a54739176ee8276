/*
 * Tests text, description and note lookups through a LanguageManager, how its language is chosen
 * and changed, and how keys are picked by tag; the last suite pins the name keys of the node
 * modes. The fixture writes one table file for each of four file types, and a test then starts a
 * manager that reads them for a language. The preference store belongs to the fixture and outlives
 * a stopped manager, which lets a restart find the saved language. A test that needs a second
 * manager stops the first one before starting it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/CommonExtensions.h"
#include "content/EnumLocalizationUtil.h"
#include "content/LanguageManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "support/LanguageFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

using FileType = FilesContainerSetup::FileType;

// One table file with the cases the lookups must handle, and a manager over it.
class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        texts.AddTexts("Texts/Game.txt", {
                                             "K;k-pl;k-en;k-de;k-fr",
                                             "COMMA;a\\u002Cb;a\\u002Cb;a\\u002Cb;a\\u002Cb",
                                             "LINES;one\\ntwo;one\\ntwo;eins\\nzwei;un\\ndeux",
                                             "PADDED;  pl  ;  en  ;  de  ;  fr  ",
                                             "BOTH;from-texts;from-texts;from-texts;from-texts",
                                             "ACH_WIN_1;w1;w1;w1;w1",
                                             "ACH_WIN_2;w2;w2;w2;w2",
                                             "ACH_WIN_2_DSC;d;d;d;d",
                                             "ACH_LOSE_1;l1;l1;l1;l1",
                                         });
        // BOTH is repeated here with another text, so a lookup shows which of the two types wins.
        texts.AddTexts("Texts/Singles.txt",
                       {"BOTH;from-singles;from-singles;from-singles;from-singles", "ONLY_SINGLE;s-pl;s-en;s-de;s-fr"},
                       FileType::SINGLES);
        texts.AddTexts("Texts/Descriptions.txt",
                       {"D;d-pl;d-en;d-de;d-fr", "DC;x\\u002Cy;x\\u002Cy;x\\u002Cy;x\\u002Cy"}, FileType::DESCRIPTIONS);
        texts.AddTexts("Texts/Notes.txt", {"3;n-pl;n-en;n-de;n-fr"}, FileType::NOTES);
    }

    LanguageFixture texts;
};

// A miss gives back the key itself. That is why "k" and the description of "K" equal their own
// arguments here, while a hit such as "K" gives "k-de".
TEST_F(LanguageManagerTest, LookupsGiveTheColumnOfTheLanguageTrimmedAndWithTheReplacements) {
    LanguageManager* manager = texts.StartManager(Language::DE);
    EXPECT_EQ(manager->GetTextByKey("K"), "k-de");
    EXPECT_EQ(manager->GetTextByKey("K   "), "k-de") << "the key is trimmed";
    EXPECT_EQ(manager->GetTextByKey("COMMA"), "a,b");
    EXPECT_EQ(manager->GetTextByKey("LINES"), "eins\nzwei");
    EXPECT_EQ(manager->GetTextByKey("PADDED"), "de");
    EXPECT_EQ(manager->GetTextByKey("k"), "k") << "keys are case-sensitive";
    EXPECT_EQ(manager->GetTextByKey("BOTH"), "from-texts") << "TEXTS records come before SINGLES";
    EXPECT_EQ(manager->GetTextByKey("ONLY_SINGLE"), "s-de");
    EXPECT_EQ(manager->GetDescriptionByKey("D"), "d-de");
    EXPECT_EQ(manager->GetDescriptionByKey("DC"), "x,y");
    EXPECT_EQ(manager->GetDescriptionByKey("K"), "K") << "texts are not descriptions";
    EXPECT_EQ(manager->GetNoteById(3), "n-de");
}

TEST_F(LanguageManagerTest, AKeyWithoutTextShowsTheKeyAndSaysSoInRed) {
    LanguageManager* manager = texts.StartManager(Language::EN);
    engine::LogCapture log;
    EXPECT_EQ(manager->GetTextByKey("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // The Polish message says that no text value is defined for the key. The test matches it
    // literally, so a change of wording must be made in both places.
    EXPECT_EQ(log.Count("Brak zdefionowanej wartosci textu dla klucza: [NO_SUCH_KEY]!"), 1);
    EXPECT_TRUE(log.Contains("<color=#FF0000>"));
    EXPECT_EQ(manager->GetTextByKey("   "), "");
    EXPECT_EQ(manager->GetTextByKey(""), "");
    // Drops the lines of the lookups above, so that the check for an empty log sees only the note
    // calls.
    log.Clear();
    EXPECT_EQ(manager->GetNoteById(-1), "");
    EXPECT_TRUE(log.Lines().empty()) << "id -1 means no note";
    // An unknown note gives empty text and a log line, whereas an unknown text key is shown as it
    // is.
    EXPECT_EQ(manager->GetNoteById(4), "");
    EXPECT_EQ(log.Count("o id: [4]"), 1);
}

TEST_F(LanguageManagerTest, ChangingTheLanguageReReadsTheTablesSavesTheNameAndTellsTheListeners) {
    LanguageManager* manager = texts.StartManager(Language::PL);
    EXPECT_EQ(manager->GetTextByKey("K"), "k-pl");
    std::vector<std::string> seen;
    // The listener looks up a text while it is being called, so what it records shows the state of
    // the tables at that moment. New text proves that they were read before the event was raised.
    manager->OnLanguageChange.Subscribe([&] { seen.push_back(manager->GetTextByKey("K")); });
    manager->SetLanguage(Language::FR);
    EXPECT_EQ(seen, std::vector<std::string>{"k-fr"}) << "raised after the tables are read";
    EXPECT_EQ(manager->CurrentLanguage(), Language::FR);
    manager->SetLanguage(Language::EN);
    EXPECT_EQ(texts.prefs.GetString(LanguageManager::LANGUAGE_KEY), "EN");
    // A second store opened on the same file can see only what has reached the disk, not what the
    // first one holds in memory.
    engine::Prefs reread(texts.folder / "prefs.json");
    EXPECT_EQ(reread.GetString("LANGUAGE_SAVE"), "EN") << "the store is written to its file";

    // A restart starts in the saved language, whatever the manager's own setting.
    texts.StopManager(manager);
    LanguageManager* restarted = texts.StartManager(Language::DE);
    EXPECT_EQ(restarted->CurrentLanguage(), Language::EN);
    EXPECT_EQ(restarted->GetTextByKey("K"), "k-en");
}

TEST_F(LanguageManagerTest, TheFirstStartTakesTheSystemLanguageAndTheSavedChoiceWinsLater) {
    struct StartCase {
        const char* locale;
        const char* saved;  // none when null
        Language expected;
    };
    // Only the language part of the locale counts, so "fr_CA" gives FR, and a language the game
    // lacks, or the plain "C" locale, gives EN. A saved name wins over the locale, but one that
    // names no language, such as "Klingon", is passed over and the locale decides again.
    const StartCase cases[] = {
        {"de_DE.UTF-8", nullptr, Language::DE}, {"fr_CA", nullptr, Language::FR},
        {"ja_JP.UTF-8", nullptr, Language::EN}, {"C", nullptr, Language::EN},
        {"de_DE.UTF-8", "PL", Language::PL},    {"pl_PL.UTF-8", "FR", Language::FR},
        {"fr_FR", "Klingon", Language::FR},     {"de_DE", "de", Language::DE},
    };
    for (const StartCase& c : cases) {
        ScopedEnvironment environment;
        // Under POSIX rules LC_ALL overrides LANG and the other LC variables, so setting it is
        // enough to fix the locale for the round.
        environment.Set("LC_ALL", c.locale);
        // Clears the choice an earlier round left behind, which would otherwise win over this
        // round's locale.
        texts.prefs.DeleteAll();
        if (c.saved != nullptr) texts.prefs.SetString(LanguageManager::LANGUAGE_KEY, c.saved);
        // The manager's own setting is PL, so a DE, FR or EN result must come from the locale or
        // the saved name. The second argument lets the system language stand in when no usable
        // name is saved.
        LanguageManager* manager = texts.StartManager(Language::PL, true);
        EXPECT_EQ(manager->CurrentLanguage(), c.expected) << c.locale << " saved " << (c.saved ? c.saved : "-");
        texts.StopManager(manager);
    }
}

TEST_F(LanguageManagerTest, ASavedNameThatIsNoLanguageLeavesTheManagersOwnSetting) {
    texts.prefs.SetString(LanguageManager::LANGUAGE_KEY, "english");
    // Started without the system language flag, so the locale is not asked and DE stays.
    EXPECT_EQ(texts.StartManager(Language::DE)->CurrentLanguage(), Language::DE);
}

TEST_F(LanguageManagerTest, LocalizeAsksTheLiveManagerAndFallsBackToTheKeyWithoutOne) {
    LanguageManager* manager = texts.StartManager(Language::DE);
    EXPECT_EQ(CommonExtensions::Localize("K"), "k-de");
    EXPECT_EQ(CommonExtensions::Localize(" "), "");
    // The missing key comes back unchanged, which also shows which key is looked up for ATTACK.
    EXPECT_EQ(EnumLocalizationUtil::LocalizeNodeMode(NodeModeType::ATTACK), "EN_NODE_MODE_ATTACK")
        << "this table has no mode names";
    texts.StopManager(manager);
    EXPECT_EQ(CommonExtensions::TextLookup(), nullptr) << "a destroyed manager is no longer asked";
    EXPECT_EQ(CommonExtensions::Localize("K"), "K");
}

TEST_F(LanguageManagerTest, TagsSelectKeysInTableOrderAndRandomPicksStayAmongThem) {
    LanguageManager* manager = texts.StartManager(Language::EN);
    // A fixed seed makes the draws the same on every run. The manager is given the address of this
    // local, so it must not draw after the test body ends.
    engine::Random seeded(7);
    manager->random = &seeded;
    EXPECT_EQ(manager->GetAllKeyWithTag("ACH_WIN"),
              (std::vector<std::string>{"ACH_WIN_1", "ACH_WIN_2", "ACH_WIN_2_DSC"}));
    // A tag may stand anywhere in the key, here at its end.
    EXPECT_EQ(manager->GetAllKeyWithTag("_1"), (std::vector<std::string>{"ACH_WIN_1", "ACH_LOSE_1"}));
    EXPECT_TRUE(manager->GetAllKeyWithTag("NOPE").empty());
    EXPECT_EQ(manager->GetRandomKeyWithTag("NOPE"), std::nullopt);
    // No key ends in "ACH_", yet nothing is left to pick. The suffix therefore excludes a key
    // wherever it occurs in it, and here it occurs in each key that has the prefix.
    EXPECT_EQ(manager->GetRandomKeyWithPrefixWithoutSuffix("ACH_", "ACH_"), std::nullopt);

    std::set<std::string> tagged;
    std::set<std::string> withoutSuffix;
    // With three candidates, 200 draws miss a given one with a chance of (2/3)^200, which is
    // practically zero. The sets can therefore be compared for equality, showing that each
    // candidate is reached and nothing else, not even "none", is drawn.
    for (int i = 0; i < 200; ++i) {
        tagged.insert(manager->GetRandomKeyWithTag("ACH_WIN").value_or("none"));
        withoutSuffix.insert(manager->GetRandomKeyWithPrefixWithoutSuffix("ACH_", "_DSC").value_or("none"));
    }
    EXPECT_EQ(tagged, (std::set<std::string>{"ACH_WIN_1", "ACH_WIN_2", "ACH_WIN_2_DSC"}));
    EXPECT_EQ(withoutSuffix, (std::set<std::string>{"ACH_WIN_1", "ACH_WIN_2", "ACH_LOSE_1"}));
}

TEST_F(LanguageManagerTest, WithoutTheFileListTheTablesKeepTheirTexts) {
    LanguageManager* manager = texts.StartManager(Language::PL);
    {
        ScopedEnvironment environment;
        environment.Set("CORVANE_ASSETS_DIR", (texts.folder / "no-assets").string());
        // The shared instance is dropped and the manager's own pointer cleared, so the next
        // refresh has to load the list again, now from a folder without assets.
        FilesContainerSetup::ResetInstance();
        manager->filesSetup = nullptr;
        engine::LogCapture log;
        manager->SetLanguage(Language::FR);
        EXPECT_EQ(log.Count("Blad odswiezenia kolekcji plikow dla jezyka FR"), 1);
        EXPECT_EQ(manager->GetTextByKey("K"), "k-pl") << "the previous language's texts stay";
    }
    // Placed after the block so that the failed load is not kept and the next use loads the list
    // with the former environment.
    FilesContainerSetup::ResetInstance();
    // A list that holds no file empties the tables.
    const FilesContainerSetup empty;
    // An empty list is a valid one, so its result replaces the texts, unlike the list that could
    // not be loaded above.
    manager->filesSetup = &empty;
    manager->RefreshTextCollection();
    EXPECT_TRUE(manager->TextCollection().empty());
    EXPECT_TRUE(manager->DescriptionCollection().empty());
    EXPECT_TRUE(manager->NotesCollection().empty());
}

struct ModeKeyCase {
    NodeModeType mode;
    const char* key;
};

class NodeModeKeyTest : public testing::TestWithParam<ModeKeyCase> {};

TEST_P(NodeModeKeyTest, EveryModeHasItsNameKey) {
    EXPECT_EQ(EnumLocalizationUtil::NodeModeNameKey(GetParam().mode), GetParam().key);
}

// Several keys are shortened, such as DEF, REPRO and SCHANCE, so they cannot be built from the
// enumerator names. NORMAL, DEFAULT and a mode cast from 42 share the fallback text instead of a
// key.
INSTANTIATE_TEST_SUITE_P(Modes, NodeModeKeyTest,
                         testing::Values(ModeKeyCase{NodeModeType::DEFEND, "EN_NODE_MODE_DEF"},
                                         ModeKeyCase{NodeModeType::ATTACK, "EN_NODE_MODE_ATTACK"},
                                         ModeKeyCase{NodeModeType::SLOWNING, "EN_NODE_MODE_SLOW"},
                                         ModeKeyCase{NodeModeType::SPEED, "EN_NODE_MODE_SPEED"},
                                         ModeKeyCase{NodeModeType::SUICIDE, "EN_NODE_MODE_SUICIDE"},
                                         ModeKeyCase{NodeModeType::REPRODUCTION, "EN_NODE_MODE_REPRO"},
                                         ModeKeyCase{NodeModeType::PARASITE, "EN_NODE_MODE_PARASITE"},
                                         ModeKeyCase{NodeModeType::SECOND_CHANCE, "EN_NODE_MODE_SCHANCE"},
                                         ModeKeyCase{NodeModeType::NORMAL, "EMPTY KEY!"},
                                         ModeKeyCase{NodeModeType::DEFAULT, "EMPTY KEY!"},
                                         ModeKeyCase{static_cast<NodeModeType>(42), "EMPTY KEY!"}));

}  // namespace
