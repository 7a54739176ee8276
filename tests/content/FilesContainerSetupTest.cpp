/*
 * Tests how the list of text files is read from settings JSON and how the listed files become key
 * and text records for one language. The first tests pass JSON through a SettingsReader and
 * compare entries, defaults and warnings, then single lines are split, and the rest write real
 * files through a LanguageFixture and read them back through its setup. Damage shows in the
 * reader's own count, in a process-wide counter or in a LogCapture. A capture therefore has to
 * exist before the read it watches, and the counter is compared with its earlier value.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/FilesContainerSetup.h"
#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "support/LanguageFixture.h"
#include "support/SourceTree.h"

namespace {

using FileType = FilesContainerSetup::FileType;

TEST(FilesContainerSetupReadTest, AFullAssetIsReadAndAnEmptyOneGivesTheDefaults) {
    const nlohmann::json full = nlohmann::json::parse(R"({
        "headerLinesCount": 2, "localizedKeyIndex": 0,
        "filesCollection": [{"filesType": "TEXTS", "file": "Texts/A.txt"},
                            {"filesType": "NOTES", "file": "Texts/N.txt"},
                            {"filesType": "SINGLES", "file": "Texts/S.txt"},
                            {"filesType": "DESCRIPTIONS", "file": "Texts/D.txt"},
                            {"filesType": "TEXTS", "file": "Texts/B.txt"}]})");
    engine::SettingsReader reader(full, "full");
    const FilesContainerSetup setup = FilesContainerSetup::Read(reader);
    EXPECT_EQ(reader.Warnings(), 0);
    EXPECT_EQ(setup.HeaderLinesCount(), 2);
    ASSERT_EQ(setup.FilesCollection().size(), 5u);
    // The two TEXTS entries stand first and last in the list with other types between them, so
    // this shows both that the type filters and that list order is kept.
    const std::vector<const FilesContainerSetup::FileElement*> texts = setup.GetFilesOfType(FileType::TEXTS);
    // Stops the test on a wrong size, because the next lines index both elements.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->File(), "Texts/A.txt");
    EXPECT_EQ(texts[1]->File(), "Texts/B.txt");
    EXPECT_EQ(setup.GetFilesOfType(FileType::NOTES).at(0)->File(), "Texts/N.txt");

    const nlohmann::json emptyObject = nlohmann::json::object();
    engine::SettingsReader emptyReader(emptyObject, "empty");
    const FilesContainerSetup defaults = FilesContainerSetup::Read(emptyReader);
    // A missing field is not damage: the empty object gives one header line, key column 0 and no
    // files without a warning.
    EXPECT_EQ(emptyReader.Warnings(), 0);
    EXPECT_EQ(defaults.HeaderLinesCount(), 1);
    EXPECT_EQ(defaults.LocalizedKeyIndex(), 0);
    EXPECT_TRUE(defaults.FilesCollection().empty());
}

TEST(FilesContainerSetupReadTest, DamagedFieldsAndEntriesAreReportedAndTheRestIsKept) {
    // Each row holds one kind of damage and expects one warning. The files and headerLines members
    // tell what must survive it.
    struct DamageCase {
        const char* json;
        int warnings;
        std::size_t files;
        int headerLines;
    };
    // A wrong type falls back to the default, so "one" gives 1 header line, while -3 has the right
    // type but the wrong range and becomes 0. An entry that is no object, has an unknown type or
    // has no file is dropped and its neighbours stay. An unknown field such as colour is reported,
    // but its entry is kept. The misspelt fileCollection counts as an unknown field too, which
    // leaves the list empty.
    const DamageCase cases[] = {
        {R"({"headerLinesCount": "one", "filesCollection": [{"filesType": "TEXTS", "file": "a"}]})", 1, 1, 1},
        {R"({"headerLinesCount": -3})", 1, 0, 0},
        {R"({"filesCollection": {"filesType": "TEXTS"}})", 1, 0, 1},
        {R"({"filesCollection": [3, {"filesType": "TEXTS", "file": "a"}]})", 1, 1, 1},
        {R"({"filesCollection": [{"filesType": "POEMS", "file": "p"}, {"filesType": "TEXTS", "file": "a"}]})", 1, 1, 1},
        {R"({"filesCollection": [{"filesType": "TEXTS"}, {"filesType": "NOTES", "file": "n"}]})", 1, 1, 1},
        {R"({"filesCollection": [{"filesType": "TEXTS", "file": "a", "colour": 1}]})", 1, 1, 1},
        {R"({"fileCollection": []})", 1, 0, 1},
        {R"({"filesCollection": "Texts/Game.txt"})", 1, 0, 1},
        {R"({"localizedKeyIndex": "zero"})", 1, 0, 1},
    };
    for (const DamageCase& c : cases) {
        // The counter runs on through the whole process, so only the difference belongs to this
        // row.
        const int before = engine::SettingsReader::TotalWarnings();
        const nlohmann::json object = nlohmann::json::parse(c.json);
        engine::SettingsReader reader(object, "damaged");
        const FilesContainerSetup setup = FilesContainerSetup::Read(reader);
        // Entries warn under their own source; the process counter sees every warning.
        EXPECT_EQ(engine::SettingsReader::TotalWarnings() - before, c.warnings) << c.json;
        EXPECT_EQ(setup.FilesCollection().size(), c.files) << c.json;
        EXPECT_EQ(setup.HeaderLinesCount(), c.headerLines) << c.json;
    }
}

TEST(FilesContainerSetupReadTest, TheShippedAssetListsTheGameTextsWithoutWarnings) {
    engine::SettingsAssets assets(std::filesystem::path(test_support::SourceTreePath()) / "data" / "Settings");
    std::optional<engine::SettingsReader> reader = assets.Reader(FilesContainerSetup::kAssetName);
    // The optional is dereferenced below, so the test must end here when the asset cannot be
    // opened.
    ASSERT_TRUE(reader.has_value());
    const FilesContainerSetup setup = FilesContainerSetup::Read(*reader);
    EXPECT_EQ(reader->Warnings(), 0);
    std::vector<std::string> texts;
    for (const auto* element : setup.GetFilesOfType(FileType::TEXTS)) texts.push_back(element->File());
    // The comparison includes the order, so adding, removing or moving a TEXTS entry in the
    // shipped asset needs the same change here.
    EXPECT_EQ(texts, (std::vector<std::string>{"Texts/Game.txt", "Texts/TechnologyTree.txt", "Texts/MainMenu.txt",
                                               "Texts/MenuPopUps.txt", "Texts/ResultPopUps.txt", "Texts/LvlSelect.txt",
                                               "Texts/TreeScreen.txt", "Texts/Tutorials.txt", "Texts/PlayerNotes.txt",
                                               "Texts/Achievements.txt"}));
    ASSERT_EQ(setup.GetFilesOfType(FileType::DESCRIPTIONS).size(), 1u);
    EXPECT_EQ(setup.GetFilesOfType(FileType::DESCRIPTIONS)[0]->File(), "Texts/Descriptions.txt");
}

struct FieldCase {
    std::string line;
    int index;
    std::string expected;
};

class SafeFieldTest : public testing::TestWithParam<FieldCase> {};

// The index counts from 0, with the key in column 0 and Polish in column 1. An index past the last
// field gives column 1, so "K;pl" at 4 gives "pl". A line without a semicolon gives empty text
// even at index 0. A field that exists but is empty stays empty: "K;;en" at 1 does not move on to
// "en". A carriage return at the line end remains part of the last field.
TEST_P(SafeFieldTest, FieldsBeyondTheLineGiveThePolishColumnAndALineWithoutSeparatorsNothing) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(FilesContainerSetup::GetSafeTextLineFieldAt(FilesContainerSetup::SplitFields(c.line), c.index),
              c.expected)
        << c.line << " @" << c.index;
}

INSTANTIATE_TEST_SUITE_P(Lines, SafeFieldTest,
                         testing::Values(FieldCase{"K;pl;en;de;fr", 0, "K"}, FieldCase{"K;pl;en;de;fr", 3, "de"},
                                         FieldCase{"K;pl;en;de;fr", 4, "fr"}, FieldCase{"K;pl", 4, "pl"},
                                         FieldCase{"K;pl", 0, "K"}, FieldCase{"K", 0, ""}, FieldCase{"", 1, ""},
                                         FieldCase{"K;;en", 1, ""}, FieldCase{"K;pl;en;de;fr\r", 4, "fr\r"}));

TEST(FilesContainerSetupFilesTest, RecordsComeInListAndLineOrderForTheLanguageColumn) {
    LanguageFixture texts;
    texts.AddTexts("Texts/One.txt", {"A;a-pl;a-en;a-de;a-fr", "B;b-pl;b-en;b-de;b-fr"});
    // The description file is listed between the two text files, so its key X would show up
    // between B and C if the types were mixed.
    texts.AddTexts("Texts/D.txt", {"X;x-pl;x-en;x-de;x-fr"}, FileType::DESCRIPTIONS);
    texts.AddTexts("Texts/Two.txt", {"C;c-pl;c-en;c-de;c-fr"});
    const auto records = texts.setup.GetTextFilesContentForLanguageAndType(Language::DE, FileType::TEXTS);
    EXPECT_EQ(records, (std::vector<FilesContainerSetup::TextRecord>{{"A", "a-de"}, {"B", "b-de"}, {"C", "c-de"}}));
    EXPECT_EQ(texts.setup.GetAllKeysByType(FileType::DESCRIPTIONS), std::vector<std::string>{"X"});
    const auto french = texts.setup.GetTextFilesContentForLanguageAndType(Language::FR, FileType::DESCRIPTIONS);
    EXPECT_EQ(french, (std::vector<FilesContainerSetup::TextRecord>{{"X", "x-fr"}}));
}

TEST(FilesContainerSetupFilesTest, ADamagedLineIsReportedOnceAndSkippedWithoutLosingTheRest) {
    LanguageFixture texts;
    texts.AddTexts("Texts/Game.txt",
                   {"A;a-pl;a-en;a-de;a-fr", "BROKEN;only-pl", "", "NOSEPARATOR", "C;c-pl;c-en;c-de;c-fr"});
    engine::LogCapture log;
    const int before = engine::SettingsReader::TotalWarnings();
    const auto records = texts.setup.GetTextFilesContentForLanguageAndType(Language::EN, FileType::TEXTS);
    // BROKEN has no English column and yields no record, although GetSafeTextLineFieldAt alone
    // would give its Polish text. The column count of a line is thus checked before its fields are
    // taken.
    EXPECT_EQ(records, (std::vector<FilesContainerSetup::TextRecord>{{"A", "a-en"}, {"C", "c-en"}}));
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), before + 2) << "the short line and the one without fields";
    EXPECT_EQ(log.Count("Texts/Game.txt:3"), 1) << "lines are counted from the header, 1 first";
    EXPECT_EQ(log.Count("Texts/Game.txt:5"), 1);
    // Read again for another language: the same damage is not reported twice.
    texts.setup.GetTextFilesContentForLanguageAndType(Language::PL, FileType::TEXTS);
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), before + 2);
}

TEST(FilesContainerSetupFilesTest, AMissingListedFileIsReportedOnceAndTheOthersLoad) {
    LanguageFixture texts;
    texts.AddTexts("Texts/Game.txt", {"A;a-pl;a-en;a-de;a-fr"});
    // List only adds the entry and writes no file, unlike AddTexts, so this one is missing on disk
    // between two that exist.
    texts.List(FileType::TEXTS, "Texts/TechnologyTree.txt");
    texts.AddTexts("Texts/More.txt", {"B;b-pl;b-en;b-de;b-fr"});
    engine::LogCapture log;
    for (Language language : kAllLanguages) {
        const auto records = texts.setup.GetTextFilesContentForLanguageAndType(language, FileType::TEXTS);
        ASSERT_EQ(records.size(), 2u) << LanguageName(language);
        EXPECT_EQ(records[0].first, "A");
        EXPECT_EQ(records[1].first, "B");
    }
    // The count covers the reads for all languages in the loop, so the setup has to remember
    // across calls which file it has already reported.
    EXPECT_EQ(log.Count("Texts/TechnologyTree.txt"), 1);
}

TEST(FilesContainerSetupFilesTest, HeaderLinesAreSkippedAndTheLastLineNeedsNoLineFeed) {
    LanguageFixture texts;
    texts.setup.headerLinesCount = 2;
    // Written raw because the test needs two header lines, one line ending in a carriage return
    // and line feed, and a last line with no ending at all.
    texts.WriteFile("Texts/Two.txt",
                    "KEY;PL;EN;DE;FR\nNOTE;about;this;file;here\nA;a-pl;a-en;a-de;a-fr\r\nB;b;b;b;b-fr");
    texts.List(FileType::TEXTS, "Texts/Two.txt");
    // French is the last column, so it is the one where the carriage return of line A shows up in
    // the text; line B has none.
    const auto records = texts.setup.GetTextFilesContentForLanguageAndType(Language::FR, FileType::TEXTS);
    EXPECT_EQ(records, (std::vector<FilesContainerSetup::TextRecord>{{"A", "a-fr\r"}, {"B", "b-fr"}}));
}

// The key column is parsed as a number and may have spaces around it, so " 12 " becomes 12. The
// map is ordered by that number, not by the file.
TEST(FilesContainerSetupFilesTest, NotesAreKeyedByTheirNumber) {
    LanguageFixture texts;
    texts.AddTexts("Texts/Notes.txt", {"7;siedem;seven;sieben;sept", " 12 ;dwanaście;twelve;zwölf;douze"},
                   FileType::NOTES);
    const std::map<int, std::string> notes = texts.setup.GetNotesForLanguage(Language::DE);
    EXPECT_EQ(notes, (std::map<int, std::string>{{7, "sieben"}, {12, "zwölf"}}));
}

}  // namespace

namespace {

struct ContainedFileCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // The listed file; "<outside>" stands for the absolute path of the file outside. Any ".."
    // is refused, even one that would come back inside.
    std::string listed;
    // True when the one record must come back, false when the path must be refused with a log
    // line.
    bool read;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it the parameter would be printed as raw bytes.
void PrintTo(const ContainedFileCase& c, std::ostream* out) { *out << c.name; }

class FilesContainerPathTest : public ::testing::TestWithParam<ContainedFileCase> {};

TEST_P(FilesContainerPathTest, AListedFileIsReadOnlyWhenItLiesInsideTheDataFolder) {
    const ContainedFileCase& c = GetParam();
    LanguageFixture texts;
    const std::filesystem::path data = texts.folder / "data";
    // The root is a subfolder of the fixture's folder, which leaves room beside it for a file that
    // exists but lies outside.
    texts.setup.contentRoot = data;
    // Both files hold the same valid line, so reading the outside one by mistake would give a
    // record. An empty result for it then comes from the path and not from the content.
    const std::string line = "KEY;PL;EN;DE;FR\nX;x-pl;x-en;x-de;x-fr\n";
    texts.WriteFile("data/Texts/Game.txt", line);
    texts.WriteFile("outside.txt", line);
    std::filesystem::create_symlink(texts.folder / "outside.txt", data / "Texts" / "LinkOut.txt");
    std::filesystem::create_symlink(data / "Texts" / "Game.txt", data / "Texts" / "LinkIn.txt");
    // This link inside the data folder leads back to its parent, so "Up/outside.txt" has no ".."
    // in it and still ends outside. Comparing the path's text alone would accept it; the links
    // have to be resolved.
    std::filesystem::create_directory_symlink(texts.folder.Path(), data / "Up");
    std::string listed = c.listed;
    // The fixture's folder is known only at run time, so the case list cannot hold the absolute
    // path itself.
    if (listed == "<outside>") listed = (texts.folder / "outside.txt").string();
    texts.List(FileType::TEXTS, listed);

    engine::LogCapture log;
    const auto records = texts.setup.GetTextFilesContentForLanguageAndType(Language::EN, FileType::TEXTS);
    if (c.read) {
        EXPECT_EQ(records, (std::vector<FilesContainerSetup::TextRecord>{{"X", "x-en"}}));
        EXPECT_FALSE(log.Contains("not inside the data folder"));
    } else {
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(log.Count("is not inside the data folder"), 1);
        // The log has to name the path as it was listed, so that the entry can be found in the
        // asset.
        EXPECT_TRUE(log.Contains(listed));
    }
}

// LinkIn and LinkOut differ only in their targets, so a link is judged by where it leads and not
// refused for being a link. The single dot names the root, which is inside no folder below the
// root and is refused as well.
INSTANTIATE_TEST_SUITE_P(Paths, FilesContainerPathTest,
                         ::testing::Values(ContainedFileCase{"Plain", "Texts/Game.txt", true},
                                           ContainedFileCase{"WithADotFolder", "./Texts/Game.txt", true},
                                           ContainedFileCase{"ALinkToAFileInside", "Texts/LinkIn.txt", true},
                                           ContainedFileCase{"Absolute", "<outside>", false},
                                           ContainedFileCase{"AbsoluteSystemFile", "/etc/passwd", false},
                                           ContainedFileCase{"UpOneFolder", "../outside.txt", false},
                                           ContainedFileCase{"DownThenUpPastTheRoot", "Texts/../../outside.txt", false},
                                           ContainedFileCase{"DownThenUpInside", "Texts/../Texts/Game.txt", false},
                                           ContainedFileCase{"ALinkToAFileOutside", "Texts/LinkOut.txt", false},
                                           ContainedFileCase{"AFolderLinkOutside", "Up/outside.txt", false},
                                           ContainedFileCase{"TheFolderItself", ".", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
