/*
 * Checks the text files in the source tree's data folder against the code and content that use
 * them. One test reads the raw files line by line for encoding, header, fields and repeated keys.
 * The others load the same files through FilesContainerSetup into tables by language and key. The
 * used keys are gathered from string literals in the sources, from two settings files and from a
 * fixed list, and each is then looked up in every language. Several lower bounds on counts keep a
 * test from passing because nothing was found to check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/FilesContainerSetup.h"
#include "engine/files/SettingsAssets.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using FileType = FilesContainerSetup::FileType;

fs::path SourceRoot() { return fs::path(test_support::SourceTreePath()); }

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that. Binary mode keeps the bytes as stored, including any "\r".
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped list of text files, reading from the source tree's data folder.
FilesContainerSetup ShippedSetup() {
    engine::SettingsAssets assets(SourceRoot() / "data" / "Settings");
    std::optional<engine::SettingsReader> reader = assets.Reader(FilesContainerSetup::kAssetName);
    // Without the asset the setup is a default one and the run goes on; the checks on the file
    // count and on FilesCollection are there to notice an empty list.
    FilesContainerSetup setup = reader ? FilesContainerSetup::Read(*reader) : FilesContainerSetup();
    setup.contentRoot = SourceRoot() / "data";
    return setup;
}

bool IsKeyCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// "GUI_...", "EN_NODE_MODE_...", "SCENARIO_NAME_..." or "..._INFO", in capitals, digits and "_".
bool LooksLikeTextKey(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsKeyCharacter(c)) return false;
    }
    for (std::string_view prefix : {"GUI_", "EN_NODE_MODE_", "SCENARIO_NAME_"}) {
        if (text.starts_with(prefix)) return true;
    }
    // The length check keeps a bare "_INFO" from counting as a key, while "RESET_INFO" passes.
    return text.size() > 5 && text.ends_with("_INFO");
}

// Keys the code names: the string literals of the game's code that look like text keys.
std::set<std::string> KeysNamedByCode() {
    std::set<std::string> keys;
    for (const char* folder : {"common", "content", "flow", "scenarios", "ui", "gameroot"}) {
        // The iterator throws when a folder does not exist, so renaming a source folder fails the
        // test instead of quietly shrinking the set of keys.
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string text = ReadWhole(entry.path());
            std::size_t open = text.find('"');
            while (open != std::string::npos) {
                const std::size_t close = text.find('"', open + 1);
                if (close == std::string::npos) break;
                // Quotes are paired in order of appearance. In Get("GUI_OK") the quotes stand at 4
                // and 11, so the literal is the 6 characters from 5. It is a view into this file's
                // text, and emplace copies it into the set.
                const std::string_view literal = std::string_view(text).substr(open + 1, close - open - 1);
                if (LooksLikeTextKey(literal)) keys.emplace(literal);
                open = text.find('"', close + 1);
            }
        }
    }
    return keys;
}

// Keys that content names: the scenario catalogue's names and the managers' display keys.
std::set<std::string> KeysNamedByContent() {
    std::set<std::string> keys;
    const nlohmann::json catalogue =
        nlohmann::json::parse(ReadWhole(SourceRoot() / "data" / "Settings" / "ScenariosContentSettings.json"));
    // A scenario must have a name key, as at() throws without one. For the managers below the key
    // is optional, and a missing or empty one is skipped.
    for (const auto& scenario : catalogue.at("scenariosCollection")) keys.insert(scenario.at("scenarioNameKey"));
    const nlohmann::json managers =
        nlohmann::json::parse(ReadWhole(SourceRoot() / "data" / "Settings" / "ManagersContentSetup.json"));
    for (const auto& manager : managers.at("managersCollection")) {
        const std::string key = manager.value("localizedKey", "");
        if (!key.empty()) keys.insert(key);
    }
    return keys;
}

// The texts of the pop-ups: win, lose, the battle menu, settings, confirmations, sharing.
const std::vector<std::string> kPopUpKeys = {
    "GUI_WIN_TITLE",
    "GUI_WIN_NEXT",
    "GUI_WIN_TIME",
    "GUI_WIN_BEST_TIME",
    "GUI_WIN_REWARD",
    "GUI_LOSE_TITLE",
    "GUI_LOSE_INFO",
    "GUI_LOSE_SKIP",
    "GUI_MENU_TITLE",
    "GUI_MENU_RESUME",
    "GUI_MENU_MAIN_MENU",
    "GUI_MENU_SAVE",
    "GUI_MENU_RETRY",
    "GUI_SOUND",
    "GUI_MUSIC",
    "GUI_SETTINGS_TITLE",
    "GUI_SETTINGS_LANGUAGE",
    "GUI_LANGUAGE_PL",
    "GUI_LANGUAGE_EN",
    "GUI_LANGUAGE_DE",
    "GUI_LANGUAGE_FR",
    "GUI_RESET_PROGRESS",
    "RESET_INFO",
    "GUI_CREDITS",
    "GUI_CREDITS_INFO",
    "GUI_PRIVACY",
    "GUI_YES",
    "GUI_NO",
    "GUI_OK",
    "GUI_CANCEL",
    "GUI_LOAD_PROGRESS_INFO",
    "Skip lvl for watch ADS?",
    "GUI_SHARE",
    "SHARE_PROGRESS_INFO",
    "GUI_SCENARIOS",
    "GUI_LOADING",
    "GUI_NO_MODES",
    "GUI_WIN_INFO",
    "GUI_MENU_SAVED",
    "GUI_SOUND_ON",
    "GUI_SOUND_OFF",
    "GUI_BACK",
};

// The "{0}", "{1}" ... of a format.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset ignores order but counts repeats: "{1} {0}" equals "{0} {1}", while "{0} {0}"
    // differs from "{0}". A translation may therefore move its placeholders but not drop or double
    // one.
    std::multiset<std::string> found;
    std::size_t open = text.find('{');
    while (open != std::string::npos) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // At least one digit and a closing brace are required, so "{}", "{a}" and an unfinished
        // "{0" are passed over.
        if (end > open + 1 && end < text.size() && text[end] == '}') found.insert(text.substr(open, end - open + 1));
        // The search resumes one character after the brace, not after the match, so "{{0}" still
        // yields "{0}".
        open = text.find('{', open + 1);
    }
    return found;
}

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the sequence length. For "ą", stored as C4 85, C4 >>
        // 5 is 6, so the length is 2. A continuation byte in first place matches no pattern and
        // gives 0, which is how text saved in a single-byte encoding is usually caught.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // This has to come before the loop below: it rejects a sequence cut off by the end of the
        // text and keeps text[i + k] in range.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Every language's table of one kind, by key.
std::map<Language, std::map<std::string, std::string>> Tables(const FilesContainerSetup& setup, FileType type) {
    std::map<Language, std::map<std::string, std::string>> tables;
    for (Language language : kAllLanguages) {
        for (const auto& [key, text] : setup.GetTextFilesContentForLanguageAndType(language, type)) {
            // emplace keeps the first text of a repeated key. A language without a single text
            // gets no table, so at() on it throws in the tests.
            tables[language].emplace(key, text);
        }
    }
    return tables;
}

// Every file the setup lists; a key given twice among the files of one kind would show only
// its first text, so a repeat anywhere is a fault.
TEST(ShippedTextsTest, TheFilesAreUtf8AndEveryLineHasAKeyAndFourTexts) {
    const FilesContainerSetup setup = ShippedSetup();
    int files = 0;
    for (FileType type : {FileType::TEXTS, FileType::DESCRIPTIONS}) {
        // Starts afresh for each type, so a key may stand once among the texts and once among the
        // descriptions.
        std::map<std::string, std::string> firstFileOfKey;
        for (const auto* element : setup.GetFilesOfType(type)) {
            const std::string name = element->File();
            const std::string text = ReadWhole(SourceRoot() / "data" / name);
            ++files;
            ASSERT_FALSE(text.empty()) << name;
            EXPECT_TRUE(IsValidUtf8(text)) << name;
            std::istringstream lines(text);
            std::string line;
            std::getline(lines, line);
            // The comparison is exact: a byte order mark, which is valid UTF-8, or a "\r" left by
            // a Windows line ending fails here.
            EXPECT_EQ(line, "KEY;PL;EN;DE;FR") << name;
            while (std::getline(lines, line)) {
                const std::vector<std::string_view> fields = FilesContainerSetup::SplitFields(line);
                ASSERT_EQ(fields.size(), 5u) << name << ": " << line;
                for (std::string_view field : fields) {
                    // A field of only spaces, tabs or "\r" counts as empty; the "\r" matters for
                    // the last field of a line.
                    EXPECT_NE(field.find_first_not_of(" \t\r"), std::string_view::npos) << name << ": " << line;
                }
                // On a repeat emplace changes nothing and returns the earlier entry, so the
                // message can name both files. The key is copied because the fields are views and
                // line is overwritten in the next round.
                const auto [first, added] = firstFileOfKey.emplace(std::string(fields[0]), name);
                EXPECT_TRUE(added) << name << " repeats " << fields[0] << " of " << first->second;
            }
        }
    }
    EXPECT_GE(files, 3) << "the setup lists the game's text files";
}

TEST(ShippedTextsTest, EveryKeyTheGameUsesHasATextInEveryLanguageWithTheSamePlaceholders) {
    const FilesContainerSetup setup = ShippedSetup();
    ASSERT_FALSE(setup.FilesCollection().empty());
    const auto texts = Tables(setup, FileType::TEXTS);
    const auto descriptions = Tables(setup, FileType::DESCRIPTIONS);

    std::set<std::string> used = KeysNamedByCode();
    const std::set<std::string> fromContent = KeysNamedByContent();
    used.insert(fromContent.begin(), fromContent.end());
    used.insert(kPopUpKeys.begin(), kPopUpKeys.end());
    EXPECT_GE(fromContent.size(), 12u) << "the scenario names are found";
    // Neither key is in kPopUpKeys, so that list cannot hide a source scan that finds nothing.
    EXPECT_TRUE(used.count("GUI_AVAILABLE_UPGRADES") == 1 && used.count("EN_NODE_MODE_SCHANCE_DSC") == 1)
        << "the code's keys are found";

    for (const std::string& key : used) {
        // The suffix picks the table: "EN_NODE_MODE_SCHANCE_DSC" is looked up in the descriptions,
        // "GUI_OK" in the texts. The size check comes first because size() - 4 would wrap around
        // for a shorter key.
        const bool isDescription = key.size() > 4 && key.compare(key.size() - 4, 4, "_DSC") == 0;
        const auto& tables = isDescription ? descriptions : texts;
        const auto polish = tables.at(Language::PL).find(key);
        // Polish is the reference for the placeholders below, so its line must exist before
        // polish->second is read. The test stops at the first key without one.
        ASSERT_NE(polish, tables.at(Language::PL).end()) << key << " has no line";
        for (Language language : kAllLanguages) {
            const auto found = tables.at(language).find(key);
            ASSERT_NE(found, tables.at(language).end()) << key;
            EXPECT_NE(found->second.find_first_not_of(" \t\r"), std::string::npos)
                << key << " " << LanguageName(language);
            EXPECT_EQ(Placeholders(found->second), Placeholders(polish->second))
                << key << " " << LanguageName(language);
        }
    }
    // The formats the code fills in carry their placeholders.
    EXPECT_EQ(Placeholders(texts.at(Language::EN).at("GUI_AVAILABLE_UPGRADES")), std::multiset<std::string>{"{0}"});
    // The extra parentheses are needed: the comma between the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(Placeholders(texts.at(Language::EN).at("SHARE_PROGRESS_INFO")),
              (std::multiset<std::string>{"{0}", "{1}"}));
}

TEST(ShippedTextsTest, TheLanguagesAreWrittenInTheirOwnLetters) {
    const auto texts = Tables(ShippedSetup(), FileType::TEXTS);
    // English is left out, as it has no accented letters of its own to look for.
    const std::map<Language, std::vector<std::string>> letters = {
        {Language::PL, {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"}},
        {Language::DE, {"ä", "ö", "ü"}},
        {Language::FR, {"é", "è", "à", "ç"}},
    };
    for (const auto& [language, expected] : letters) {
        std::string all;
        // A letter has to occur only once somewhere in the language's joined texts. The search
        // compares bytes, so a capital such as "Ł" does not count for "ł".
        for (const auto& [key, text] : texts.at(language)) all += text;
        for (const std::string& letter : expected) {
            EXPECT_NE(all.find(letter), std::string::npos) << LanguageName(language) << " never uses " << letter;
        }
    }
}

}  // namespace
