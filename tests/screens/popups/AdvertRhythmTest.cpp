/*
 * Feeds a scripted row of wins and losses to ADManager and checks after which of them an
 * interstitial is asked for. ScriptedAdverts replaces the advert service and decides how each
 * request ends, so both completed and unready adverts can be played through. A second test holds
 * the outcome back to see when the first advert is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "screens/popups/ScriptedAdverts.h"
#include "services/ADManager.h"
#include "services/MobileServicesManager.h"

namespace {

struct RhythmCase {
    const char* name;
    AdvertOutcome outcome;
    // "L" a loss, "W" a win, in order.
    std::string battles;
    // After each battle: whether an interstitial was asked for.
    std::vector<bool> asked;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const RhythmCase& test, std::ostream* out) { *out << test.name; }

class AdvertRhythmTest : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(AdvertRhythmTest, AFreshRunShowsTheFirstThenEverySecondLossAndEveryThirdWin) {
    const RhythmCase& test = GetParam();
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    ScriptedAdverts* adverts = ScriptedAdverts::InstallOn(*services, test.outcome);
    auto* manager = engine.CreateObject("ADManager")->AddComponent<ADManager>();
    // Guards the shared index in the loop: each battle needs its expected answer.
    ASSERT_EQ(test.battles.size(), test.asked.size());
    int interstitials = 0;
    int notReadyLines = 0;
    for (std::size_t i = 0; i < test.battles.size(); ++i) {
        SCOPED_TRACE(i);
        const int before = adverts->interstitialShown;
        // A new capture for each battle, so a line logged by an earlier one cannot count again.
        engine::LogCapture log;
        if (test.battles[i] == 'L') {
            manager->HandlePlayerLoose();
        } else {
            manager->HandlePlayerWin(1000.0f);
        }
        // An unready advert does not raise the counter but leaves a log line, so either sign
        // counts as a request.
        const bool asked = adverts->interstitialShown > before || log.Contains("Interstitial AD - Not ready.");
        EXPECT_EQ(asked, test.asked[i]);
        interstitials += adverts->interstitialShown - before;
        notReadyLines += log.Contains("Interstitial AD - Not ready.") ? 1 : 0;
        EXPECT_TRUE(manager->WasFirstAd);
    }
    if (test.outcome == AdvertOutcome::NotReady) {
        EXPECT_EQ(interstitials, 0);
    } else {
        EXPECT_EQ(notReadyLines, 0);
    }
}

// In "WLWLWLW" the opening win takes the first advert and is left out of the counts. The second
// loss after it, at index 3, brings the next one, and the third win after it, at index 6, the one
// after that.
INSTANTIATE_TEST_SUITE_P(
    Runs, AdvertRhythmTest,
    ::testing::Values(
        RhythmCase{"Losses", AdvertOutcome::Completes, "LLLLL", {true, false, true, false, true}},
        RhythmCase{"WinsAfterTheFirstLoss",
                   AdvertOutcome::Completes,
                   "LWWWWWW",
                   {true, false, false, true, false, false, true}},
        RhythmCase{"CountedApart", AdvertOutcome::Completes, "WLWLWLW", {true, false, false, true, false, false, true}},
        RhythmCase{"ANotReadyAdvertCountsAsShown", AdvertOutcome::NotReady, "LLL", {true, false, true}}),
    [](const ::testing::TestParamInfo<RhythmCase>& info) { return std::string(info.param.name); });

TEST(AdvertRhythmTest, TheFirstAdvertCountsOnlyOnceItIsClosed) {
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    ScriptedAdverts* adverts = ScriptedAdverts::InstallOn(*services, AdvertOutcome::Completes);
    // Holds the advert open until Finish is called, which makes the time between showing and
    // closing visible to the test.
    adverts->holdOutcome = true;
    auto* manager = engine.CreateObject("ADManager")->AddComponent<ADManager>();
    manager->HandlePlayerLoose();
    EXPECT_FALSE(manager->WasFirstAd);
    adverts->Finish();
    EXPECT_TRUE(manager->WasFirstAd);
}

}  // namespace
