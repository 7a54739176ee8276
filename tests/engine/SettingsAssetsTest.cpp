/*
 * Checks how named JSON files below a settings folder are loaded, kept and reported. Tests write a
 * file with Put and ask for it by name, either as raw JSON through Get or through a Reader that
 * returns typed fields with defaults. Results are remembered by name, failures included, so the
 * order of writing and asking matters: a file changed after the first request is not seen until
 * Reload.
 */
#include "engine/files/SettingsAssets.h"

#include <filesystem>
#include <optional>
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
using engine::SettingsAssets;

class SettingsAssetsTest : public ::testing::Test {
protected:
    // Writes behind the back of assets_, which is how a test can change a file that is already
    // loaded. The name may contain a subfolder, since the whole parent path is created. A failed
    // ASSERT here leaves just this helper, not the calling test.
    void Put(const std::string& name, const std::string& text) {
        fs::path file = folder_ / "Settings" / (name + ".json");
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(engine::AtomicFile::Write(file, text));
    }

    ScratchFolder folder_;
    // Must stay below folder_, whose path it needs during construction.
    SettingsAssets assets_{folder_ / "Settings"};
};

TEST_F(SettingsAssetsTest, AssetIsReadOnceAndKeptUntilReload) {
    Put("AudioSettings", R"({"musicVolume": 0.5})");
    const nlohmann::json* first = assets_.Get("AudioSettings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["musicVolume"], 0.5);

    Put("AudioSettings", R"({"musicVolume": 0.25})");
    // The same pointer shows that the loaded asset was returned and the changed file was not read.
    EXPECT_EQ(assets_.Get("AudioSettings"), first);
    EXPECT_EQ((*first)["musicVolume"], 0.5);
    // The old pointer is not used after this call; later checks go through the one Reload returns.
    const nlohmann::json* reloaded = assets_.Reload("AudioSettings");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ((*reloaded)["musicVolume"], 0.25);
}

TEST_F(SettingsAssetsTest, NamesMayHoldSubfolders) {
    Put("Nodes/Default", R"({"chargeLimit": 100})");
    const nlohmann::json* asset = assets_.Get("Nodes/Default");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ((*asset)["chargeLimit"], 100);
}

// A bad asset is reported once, naming the file and where it broke, and then reads as none.
TEST_F(SettingsAssetsTest, BadAssetsAreReportedOnceAndYieldNone) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"Missing", nullptr, {"Missing.json", "missing"}},
        {"Malformed", "{\n  \"a\": 1,\n  \"b\" 2\n}", {"Malformed.json", "malformed JSON", "line 3, column"}},
        {"Truncated", "{\"a\": [1, 2", {"Truncated.json", "malformed JSON"}},
        {"NotAnObject", "[1, 2]", {"NotAnObject.json", "should be an object, found a list"}},
        {"NumberTooLarge", "{\"a\": 1E400}", {"NumberTooLarge.json", "malformed JSON", "number overflow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) Put(c.name, c.text);
        // The total is a static count that other tests also raise, so only the difference is
        // compared.
        const int warningsBefore = engine::SettingsReader::TotalWarnings();
        engine::LogCapture log;
        EXPECT_EQ(assets_.Get(c.name), nullptr);
        // The second Get and the Reader repeat the failed request; one log line in all shows that
        // the failure was remembered.
        EXPECT_EQ(assets_.Get(c.name), nullptr);
        EXPECT_FALSE(assets_.Reader(c.name).has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        for (const std::string& part : c.logged) EXPECT_NE(log.Lines()[0].find(part), std::string::npos) << part;
        EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore + 1);
    }
}

// An asset that cannot be read is one that is not there; a value no field can hold is a wrong
// field, read as its default.
TEST_F(SettingsAssetsTest, HostileTextsYieldNoAssetOrTheDefault) {
    int index = 0;
    for (const hostilejson::Value& value : hostilejson::Values()) {
        SCOPED_TRACE(value.name);
        // Each value gets its own name, because assets_ would answer a repeated name with the
        // result it already has.
        const std::string name = "Hostile" + std::to_string(index++);
        Put(name, R"({"rewardPoints": )" + value.text + "}");
        engine::LogCapture log;
        std::optional<engine::SettingsReader> reader = assets_.Reader(name);
        if (value.unreadable) {
            EXPECT_FALSE(reader.has_value());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(name + ".json"), std::string::npos) << log.Lines()[0];
            continue;
        }
        ASSERT_TRUE(reader.has_value());
        // The file opens, but the field cannot be read as an int, so the caller's default of 25
        // comes back and one warning is counted.
        EXPECT_EQ(reader->Get("rewardPoints", 25), 25);
        EXPECT_EQ(reader->Warnings(), 1);
    }
}

TEST_F(SettingsAssetsTest, NamesOutsideTheFolderAreRefused) {
    // Makes "../Settings/Inside" lead to a real file, so its refusal must come from the form of
    // the name and not from a failed lookup.
    Put("Inside", "{}");
    for (const char* name : {"", "../Settings/Inside", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(assets_.Get(name), nullptr);
        EXPECT_TRUE(log.Contains("not a valid settings name"));
    }
}

TEST_F(SettingsAssetsTest, ReaderNamesTheFileInItsWarnings) {
    Put("PopUpSettings", R"({"delay": "soon"})");
    std::optional<engine::SettingsReader> reader = assets_.Reader("PopUpSettings");
    ASSERT_TRUE(reader.has_value());
    // The capture starts after the reader is made, so the message it holds comes from reading the
    // field.
    engine::LogCapture log;
    EXPECT_EQ(reader->Get("delay", 2.0f), 2.0f);
    EXPECT_TRUE(log.Contains((folder_ / "Settings" / "PopUpSettings.json").string()));
}

TEST_F(SettingsAssetsTest, DefaultAssetsComeFromTheShippedDataFolder) {
    ScopedEnvironment env;
    // The variable names the folder above "Settings"; the default instance adds that last part
    // itself.
    env.Set("CORVANE_ASSETS_DIR", folder_.Path().string());
    Put("BuildVersionSettings", R"({"version": "0.1"})");
    SettingsAssets& assets = SettingsAssets::Default();
    // The default instance is shared, so anything loaded earlier under this name has to go before
    // the new folder can be seen.
    assets.Clear();
    const nlohmann::json* asset = assets.Get("BuildVersionSettings");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ((*asset)["version"], "0.1");
    // Keeps the asset loaded from the scratch folder from reaching later tests in the same
    // process.
    assets.Clear();
}

}  // namespace
