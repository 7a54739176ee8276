/*
 * Checks a store of text values under keys that lives in memory until Save writes it to a JSON
 * file. The usual pattern is to change one store, save it, and open a second one on the same path,
 * so that what is read back must have come from the disk. Damaged input is planted with AtomicFile
 * before a store opens, and a log capture then shows what was reported. The last suite runs a
 * shared set of hostile JSON values through the same reading path.
 */
#include "engine/files/Prefs.h"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "support/HostileJson.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    // Declared before file_, whose initializer uses it: members are initialized in declaration
    // order.
    ScratchFolder folder_;
    // Tests that plant a file create the config folder first; the others go straight to Save,
    // which has to succeed without that step.
    fs::path file_ = folder_ / "config" / "prefs.json";
};

TEST_F(PrefsTest, SavedValuesSurviveARestartOfTheStore) {
    {
        // The inner scope destroys this store before the next one opens, so nothing can be handed
        // over in memory.
        Prefs prefs(file_);
        prefs.SetString("LANGUAGE_SAVE", "2");
        prefs.SetString("Name with \"quotes\"", "zażółć\n");
        prefs.SetInt("Count", -42);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetFloat("Tiny", 1e-30f);
        ASSERT_TRUE(prefs.Save());
    }
    Prefs restarted(file_);
    EXPECT_EQ(restarted.GetString("LANGUAGE_SAVE"), "2");
    EXPECT_EQ(restarted.GetString("Name with \"quotes\""), "zażółć\n");
    EXPECT_EQ(restarted.GetInt("Count"), -42);
    EXPECT_EQ(restarted.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(restarted.GetFloat("Tiny"), 1e-30f);
    // A float is kept as a short text that reads back to the same float, here "0.1" and not a
    // longer form such as "0.100000001".
    EXPECT_EQ(restarted.GetString("Volume"), "0.1");
}

TEST_F(PrefsTest, ChangesAreKeptOnlyBySave) {
    Prefs prefs(file_);
    prefs.SetString("AppVersion", "1.0");
    ASSERT_TRUE(prefs.Save());
    prefs.SetString("AppVersion", "2.0");
    prefs.SetString("BuildVersion", "7");
    // A temporary store sees the file as it is now, while prefs still holds the unsaved "2.0".
    EXPECT_EQ(Prefs(file_).GetString("AppVersion"), "1.0");
    EXPECT_FALSE(Prefs(file_).HasKey("BuildVersion"));
    // Reload throws away unsaved changes and goes back to the file, so "2.0" becomes "1.0" again.
    prefs.Reload();
    EXPECT_EQ(prefs.GetString("AppVersion"), "1.0");
}

TEST_F(PrefsTest, DeletionsAreSavedToo) {
    Prefs prefs(file_);
    prefs.SetString("a", "1");
    prefs.SetString("b", "2");
    prefs.SetString("c", "3");
    prefs.DeleteKey("b");
    // Deleting an unknown key is allowed and must not disturb the others.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetString("b", "none"), "none");
    ASSERT_TRUE(prefs.Save());
    Prefs reread(file_);
    EXPECT_TRUE(reread.HasKey("a"));
    EXPECT_FALSE(reread.HasKey("b"));
    reread.DeleteAll();
    ASSERT_TRUE(reread.Save());
    // These checks need fresh stores, because prefs still has "a" and "c" in its own memory.
    EXPECT_FALSE(Prefs(file_).HasKey("a"));
    EXPECT_FALSE(Prefs(file_).HasKey("c"));
}

// Values are texts; a read as a number takes the whole text or falls back to the default.
TEST_F(PrefsTest, NumbersAreReadOnlyFromTheirExactText) {
    struct Case {
        const char* stored;
        int asInt;
        float asFloat;
    };
    // The reads below pass -1 as default, so -1 in a column means the text was refused; no case
    // stores "-1" itself. "2.5" is refused as an int instead of being cut to 2, and "1e3" is 1000
    // only as a float. "99999999999" is above the int maximum of 2147483647, so the int read falls
    // back while the float read still works.
    const std::vector<Case> cases = {
        {"12", 12, 12.0f},
        {"-7", -7, -7.0f},
        {"2.5", -1, 2.5f},
        {"1e3", -1, 1000.0f},
        {"1,5", -1, -1.0f},
        {" 3", -1, -1.0f},
        {"3 ", -1, -1.0f},
        {"+3", -1, -1.0f},
        {"", -1, -1.0f},
        {"abc", -1, -1.0f},
        {"99999999999", -1, 99999999999.0f},
    };
    Prefs prefs(file_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetString("key", c.stored);
        EXPECT_EQ(prefs.GetInt("key", -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat("key", -1.0f), c.asFloat);
    }
    EXPECT_EQ(prefs.GetInt("missing", 5), 5);
    prefs.SetInt("max", std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
}

TEST_F(PrefsTest, DamagedFileIsReportedKeptAsideAndReplacedOnlyBySave) {
    // The garbage is built with an explicit length of 3: its first byte is zero, and without the
    // length the string would end there and be empty. 1E400 is valid JSON grammar but far above
    // the largest double, about 1.8e308.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"broken JSON", "{\"AppVersion\": \"1.0\""},
        {"not an object", "[\"AppVersion\"]"},
        {"binary garbage", std::string("\x00\xff\x13", 3)},
        // Well-formed, but the parser throws another kind of error for a number no double holds.
        {"number too large", "{\"AppVersion\": 1E400}"},
    };
    // All cases share one path, so from the second pass on a ".bad" copy of the previous case
    // already exists and must be replaced by the new one.
    for (const auto& [name, damaged] : damages) {
        SCOPED_TRACE(name);
        fs::create_directories(file_.parent_path());
        ASSERT_TRUE(AtomicFile::Write(file_, damaged));
        // The capture must be in place before the store opens, or a report made while opening
        // would be lost.
        engine::LogCapture log;
        Prefs prefs(file_);
        EXPECT_EQ(prefs.GetString("AppVersion", "none"), "none");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file_.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(AtomicFile::Read(file_.string() + ".bad"), damaged);

        prefs.SetString("LANGUAGE_SAVE", "3");
        // Setting a value changes memory alone; the damaged text stays in place until Save
        // replaces it.
        EXPECT_EQ(AtomicFile::Read(file_), damaged);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file_).GetString("LANGUAGE_SAVE"), "3");
    }
}

TEST_F(PrefsTest, EntryThatIsNoTextIsDroppedAndTheRestKept) {
    fs::create_directories(file_.parent_path());
    // The second value is the number 1, not the text "1". The file as a whole is valid, so just
    // this entry is lost.
    ASSERT_TRUE(AtomicFile::Write(file_, R"({"AppVersion": "1.0", "GDPR_DISPLAYED": 1})"));
    engine::LogCapture log;
    Prefs prefs(file_);
    EXPECT_EQ(prefs.GetString("AppVersion"), "1.0");
    EXPECT_FALSE(prefs.HasKey("GDPR_DISPLAYED"));
    EXPECT_TRUE(log.Contains("\"GDPR_DISPLAYED\""));
}

TEST_F(PrefsTest, SaveThatCannotWriteSaysSoAndKeepsValues) {
    // A plain file stands where the parent folder would have to be, so the folder cannot be
    // created and Save has to fail.
    ASSERT_TRUE(AtomicFile::Write(folder_ / "blocker", "a file where the folder should be"));
    Prefs prefs(folder_ / "blocker" / "prefs.json");
    prefs.SetString("k", "v");
    engine::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("prefs.json"));
    EXPECT_EQ(prefs.GetString("k"), "v");
}

TEST_F(PrefsTest, DefaultStoreLivesInTheConfigFolder) {
    ScopedEnvironment env;
    env.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
    Prefs& prefs = Prefs::Default();
    // Default returns a reference to a store that may have been filled before this test, so it is
    // reloaded after the variable is set to take up the new folder.
    prefs.Reload();
    EXPECT_EQ(prefs.File(), file_);
    prefs.SetString("LANGUAGE_SAVE", "4");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(file_).GetString("LANGUAGE_SAVE"), "4");
    prefs.Reload();
}

}  // namespace

namespace {

// Every start reads the preferences first: no text may throw out of the reader.
TEST(PrefsHostileTextTest, UnreadableTextIsKeptAsideAndOtherValuesAreDropped) {
    for (const hostilejson::Value& value : hostilejson::Values()) {
        SCOPED_TRACE(value.name);
        ScratchFolder folder;
        const fs::path file = folder / "prefs.json";
        // A good entry comes before the hostile one to tell two outcomes apart: unreadable text
        // loses both entries, while a readable value of the wrong kind loses only its own.
        const std::string text = R"({"AppVersion": "1.0", "Hostile": )" + value.text + "}";
        ASSERT_TRUE(AtomicFile::Write(file, text));
        engine::LogCapture log;
        Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("Hostile"));
        EXPECT_EQ(prefs.GetString("AppVersion", "none"), value.unreadable ? "none" : "1.0");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(value.unreadable ? "damaged" : "\"Hostile\" holds no text"), std::string::npos)
            << log.Lines()[0];
        // The copy is made for unreadable text alone; dropping a single entry leaves no ".bad"
        // file.
        EXPECT_EQ(fs::exists(file.string() + ".bad"), value.unreadable);
        if (value.unreadable) {
            EXPECT_EQ(AtomicFile::Read(file.string() + ".bad"), text);
        }
    }
}

}  // namespace
