/*
 * Checks the build version, made of the day's date and a counter of that day's builds, and the
 * stamping step that raises it. The first tests work on BuildVersionSettings directly: counting,
 * reading with wrong fields, and the instance the program loads. The fixture tests run
 * BuildVersionStamp on a source and a staged file in a scratch folder, where the count carries on
 * from the staged file.
 */
#include "common/BuildVersionSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devtools/BuildVersionStamp.h"
#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "support/ScratchFolder.h"

namespace {

TEST(BuildVersionSettingsTest, BuildsOfOneDayCountUpAndANewDayStartsAgain) {
    BuildVersionSettings settings;
    struct Step {
        const char* today;
        const char* version;
        int counter;
    };
    const Step steps[] = {{"21.12.2026", "21122026.1", 1},
                          {"22.12.2026", "22122026.1", 1},
                          {"22.12.2026", "22122026.2", 2},
                          {"22.12.2026", "22122026.3", 3},
                          {"23.12.2026", "23122026.1", 1}};
    for (const Step& step : steps) {
        settings.IncreaseBuildVersion(step.today);
        EXPECT_EQ(settings.BuildVersion(), step.version) << step.today;
        EXPECT_EQ(settings.TodayBuildsCounter(), step.counter);
        // The stored date has no dots: the first eight characters of "21122026.1" are "21122026".
        EXPECT_EQ(settings.LastBuildDate(), std::string(step.version).substr(0, 8));
    }
}

TEST(BuildVersionSettingsTest, TodayIsAShortDateWithDots) {
    std::string today = BuildVersionSettings::TodayDateText();
    ASSERT_EQ(today.size(), 10u);
    EXPECT_EQ(today[2], '.');
    EXPECT_EQ(today[5], '.');
}

TEST(BuildVersionSettingsTest, ReadingReportsWrongAndUnknownFieldsAndKeepsDefaults) {
    // Has to exist before the reading starts, so that the messages checked below are captured.
    engine::LogCapture capture;
    nlohmann::json json = {{"isDebugBuild", "yes"}, {"buildVersion", "1.2"}, {"colour", 3}};
    engine::SettingsReader reader(json, "BuildVersionSettings.json");
    BuildVersionSettings settings = BuildVersionSettings::Read(reader);
    EXPECT_FALSE(settings.IsDebugBuild());
    EXPECT_EQ(settings.BuildVersion(), "1.2");
    EXPECT_TRUE(capture.Contains("isDebugBuild"));
    EXPECT_TRUE(capture.Contains("colour"));
}

TEST(BuildVersionSettingsTest, TheShippedSettingsAreReadWithTheStampedVersion) {
    const BuildVersionSettings* settings = BuildVersionSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->BuildVersion(),
              settings->LastBuildDate() + "." + std::to_string(settings->TodayBuildsCounter()));
    EXPECT_GE(settings->TodayBuildsCounter(), 1);
#ifdef CORVANE_DEBUG_BUILD
    // The flag in the settings must agree with the configuration this test was compiled in.
    EXPECT_TRUE(settings->IsDebugBuild());
#else
    EXPECT_FALSE(settings->IsDebugBuild());
#endif
}

class BuildVersionStampTest : public testing::Test {
protected:
    void WriteSource(bool debug) {
        nlohmann::json json = {
            {"isDebugBuild", debug}, {"buildVersion", "0.1"}, {"lastBuildDate", ""}, {"todayBuildsCounter", 0}};
        ASSERT_TRUE(engine::AtomicFile::Write(source, json.dump()));
    }
    // A missing file becomes JSON null, so the comparisons fail with a readable message instead of
    // the parser throwing.
    nlohmann::json Staged() { return nlohmann::json::parse(engine::AtomicFile::Read(staged).value_or("null")); }

    // Declared first because the two paths below are initialised from it.
    ScratchFolder folder;
    std::filesystem::path source = folder / "BuildVersionSettings.json";
    std::filesystem::path staged = folder / "stage" / "Settings" / "BuildVersionSettings.json";
};

TEST_F(BuildVersionStampTest, CountsBuildsInTheStagedFileAndLeavesTheSourceAlone) {
    WriteSource(false);
    std::string before = *engine::AtomicFile::Read(source);
    ASSERT_TRUE(BuildVersionStamp::Run(source, staged, false, "22.12.2026"));
    EXPECT_EQ(Staged()["buildVersion"], "22122026.1");
    // The source still says 0, so reaching .2 proves that the count came from the staged file.
    // Changing the debug flag does not restart it.
    ASSERT_TRUE(BuildVersionStamp::Run(source, staged, true, "22.12.2026"));
    EXPECT_EQ(Staged()["buildVersion"], "22122026.2");
    EXPECT_EQ(Staged()["isDebugBuild"], true);
    ASSERT_TRUE(BuildVersionStamp::Run(source, staged, false, "23.12.2026"));
    EXPECT_EQ(Staged()["buildVersion"], "23122026.1");
    EXPECT_EQ(Staged()["isDebugBuild"], false);
    EXPECT_EQ(*engine::AtomicFile::Read(source), before);
}

TEST_F(BuildVersionStampTest, ADamagedStagedFileStartsTheCountAgain) {
    WriteSource(false);
    // Run has not made the stage folders yet, so the test makes them for the damaged file.
    std::filesystem::create_directories(staged.parent_path());
    ASSERT_TRUE(engine::AtomicFile::Write(staged, "{ not json"));
    engine::LogCapture capture;
    ASSERT_TRUE(BuildVersionStamp::Run(source, staged, false, "22.12.2026"));
    EXPECT_EQ(Staged()["buildVersion"], "22122026.1");
    EXPECT_TRUE(capture.Contains("not a settings object"));
}

TEST_F(BuildVersionStampTest, AMissingSourceFailsLoudly) {
    engine::LogCapture capture;
    // WriteSource is deliberately not called, so there is no source file.
    EXPECT_FALSE(BuildVersionStamp::Run(source, staged, false, "22.12.2026"));
    EXPECT_TRUE(capture.Contains("Cannot read the build-version settings"));
}

}  // namespace
