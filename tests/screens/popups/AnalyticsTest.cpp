/*
 * Checks when level events end up in analytics.jsonl under the data folder. The fixture redirects
 * the data and configuration folders to a scratch folder, installs a scripted services platform
 * and then starts the analytics manager; the parameterised test sets a region and a consent, logs
 * three events and reads the file back as one JSON object per line. A separate test blocks the
 * file with a folder of the same name and expects a log message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "screens/popups/ScriptedServicesPlatform.h"
#include "services/AnalyticsManager.h"
#include "services/MobileServicesManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// A file that does not exist gives an empty vector, because the first getline already fails; that
// is what the cases without permission rely on. A line that is not valid JSON throws and fails the
// test.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct AnalyticsCase {
    const char* name;
    EeaRegion region;
    bool consent;
    bool recorded;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the struct's bytes.
void PrintTo(const AnalyticsCase& test, std::ostream* out) { *out << test.name; }

class AnalyticsTest : public ::testing::TestWithParam<AnalyticsCase> {
protected:
    AnalyticsTest() {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        services_ = MobileServicesManager::Instance();
        auto platform = std::make_unique<ScriptedServicesPlatform>();
        // The raw pointer is taken before the move, since ownership then passes to the services
        // manager and the test still has to script the answers.
        platform_ = platform.get();
        services_->SetServicesPlatform(std::move(platform));
        analytics_ = engine_.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        analytics_->CheckDependencies();
    }

    // Members are destroyed in reverse order, so the engine goes first, while the environment and
    // the scratch folder still stand.
    ScratchFolder folder_;
    ScopedEnvironment environment_;
    engine::Engine engine_;
    MobileServicesManager* services_ = nullptr;
    ScriptedServicesPlatform* platform_ = nullptr;
    AnalyticsManager* analytics_ = nullptr;
};

TEST_P(AnalyticsTest, LinesAreWrittenOnlyWithConsentOrOutsideTheArea) {
    const AnalyticsCase& test = GetParam();
    // The constructor runs alike for every case, so the differing outcomes can only come from
    // answers that are read after this point.
    platform_->region = test.region;
    platform_->consentGranted = test.consent;
    ASSERT_TRUE(analytics_->IsAnalyticsInit);
    analytics_->LogLevelEvent("level_started", 3);
    analytics_->LogLevelEvent("level_failed", 3);
    analytics_->LogLevelEvent("level_passed", 4);
    const std::vector<nlohmann::json> lines = AnalyticsLines(folder_ / "data" / "analytics.jsonl");
    // The checks below index into the lines, so a case that records nothing has to leave here.
    if (!test.recorded) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at("event"), "level_started");
    EXPECT_EQ(lines[1].at("event"), "level_failed");
    EXPECT_EQ(lines[2].at("event"), "level_passed");
    EXPECT_EQ(lines[2].at("lvl_no"), 4);
    const std::string stamp = lines[0].at("timestamp");
    // A UTC time with milliseconds has this length: 10 characters of date, a T, 12 of time and the
    // closing Z make 24.
    EXPECT_EQ(stamp.size(), 24u) << stamp;
    EXPECT_EQ(stamp.back(), 'Z');
}

INSTANTIATE_TEST_SUITE_P(Permissions, AnalyticsTest,
                         ::testing::Values(AnalyticsCase{"InsideWithConsent", EeaRegion::INSIDE, true, true},
                                           AnalyticsCase{"InsideWithout", EeaRegion::INSIDE, false, false},
                                           AnalyticsCase{"CannotTellWithout", EeaRegion::CANNOT_TELL, false, false},
                                           AnalyticsCase{"OutsideWithout", EeaRegion::OUTSIDE, false, true}),
                         [](const ::testing::TestParamInfo<AnalyticsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AnalyticsFailureTest, AFileThatCannotBeWrittenIsLoggedAndDropped) {
    ScratchFolder folder;
    ScopedEnvironment environment;
    environment.Set("CORVANE_DATA_HOME", (folder / "data").string());
    engine::Engine engine;
    auto platform = std::make_unique<ScriptedServicesPlatform>();
    // With consent granted, a missing permission cannot be what keeps the event from being
    // written.
    platform->consentGranted = true;
    MobileServicesManager::Instance()->SetServicesPlatform(std::move(platform));
    auto* analytics = engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    analytics->CheckDependencies();
    // A folder where the file should be.
    std::filesystem::create_directories(folder / "data" / "analytics.jsonl");
    engine::LogCapture log;
    analytics->LogLevelEvent("level_started", 1);
    EXPECT_TRUE(log.Contains("Analytics: cannot write"));
}

}  // namespace
