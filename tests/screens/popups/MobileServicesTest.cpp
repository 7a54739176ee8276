/*
 * Tests how the services manager turns the outcome of an advert into one call of the caller's
 * action and a log line. Scripted adverts are installed on the manager, an advert is asked for,
 * and the counters in the callbacks show which action ran; repeating the outcome shows that the
 * actions are dropped after use. Other tests cover the manager without such adverts, its start
 * signal, its survival of a scene change, and sharing on the desktop, which goes to the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "screens/popups/ScriptedAdverts.h"
#include "services/AndroidUtils.h"
#include "services/DummyShare.h"
#include "services/MobileServicesManager.h"
#include "services/ShareStrategy.h"

namespace {

struct RewardedAdCase {
    // Also the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    AdvertOutcome outcome;
    bool successCalled;
    bool failCalled;
    const char* logLine;
};

class RewardedAdTest : public testing::TestWithParam<RewardedAdCase> {};

TEST_P(RewardedAdTest, TheOutcomeRunsOneActionAndLogsIt) {
    const RewardedAdCase& test = GetParam();
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    ASSERT_NE(services, nullptr);
    ScriptedAdverts* adverts = ScriptedAdverts::InstallOn(*services, test.outcome);
    engine::LogCapture log;
    int successes = 0;
    int failures = 0;
    // Both actions are passed, so a wrong choice shows up as one counter too high and the other
    // too low.
    services->ShowRewardedAD([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, test.successCalled ? 1 : 0);
    EXPECT_EQ(failures, test.failCalled ? 1 : 0);
    EXPECT_TRUE(log.Contains(test.logLine));
    // An advert that is not ready must not be shown at all; the failure action then runs without
    // one.
    EXPECT_EQ(adverts->rewardedShown, test.outcome == AdvertOutcome::NotReady ? 0 : 1);

    // The actions were reset: a late second outcome of the same advert calls nothing.
    adverts->RepeatLastOutcome();
    // Each row expects exactly one of the two actions, so the sum is 1 for all outcomes and a
    // repeated call of either would make it 2.
    EXPECT_EQ(successes + failures, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedAdTest,
    testing::Values(RewardedAdCase{"NotReady", AdvertOutcome::NotReady, false, true, "Rewarded AD - Not ready."},
                    RewardedAdCase{"Completed", AdvertOutcome::Completes, true, false, "Rewarded ad has completed."},
                    RewardedAdCase{"Skipped", AdvertOutcome::Skipped, false, true, "Rewarded ad was skipped."}),
    [](const testing::TestParamInfo<RewardedAdCase>& info) { return std::string(info.param.name); });

TEST(MobileServicesTest, ByDefaultNoAdvertIsReadyAndMissingActionsDoNothing) {
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(MobileServicesManager::Instance(), services) << "created once";
    // Looked up by interface across the engine's objects, so the manager has to be there before a
    // win looks for it.
    EXPECT_NE(engine.FindObjectOfType<ILeaderboardReporter>(), nullptr) << "the win's score reaches it";

    engine::LogCapture log;
    bool succeeded = false;
    // No failure action is given, although the advert is not ready and that is the path taken; the
    // manager must cope with its absence.
    services->ShowRewardedAD([&] { succeeded = true; });
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(log.Contains("Rewarded AD - Not ready."));

    bool closed = false;
    // Callers can continue the game in this action, so it has to run even when there is no advert
    // to close.
    services->ShowInterstitialAD([&] { closed = true; });
    EXPECT_TRUE(closed) << "an advert that is not ready counts as closed";
    EXPECT_TRUE(log.Contains("Interstitial AD - Not ready."));
    // Without an action the call just has to return.
    services->ShowInterstitialAD();

    // The manager survives a scene change.
    engine.GetScenes().RegisterScene(0, "Empty", [](engine::Engine&) {});
    engine.GetScenes().LoadScene(0);
    // The load is followed by a frame, so the scene change has been carried out before the manager
    // is asked for again.
    engine.Tick();
    EXPECT_EQ(MobileServicesManager::Instance(), services);
}

TEST(MobileServicesTest, AShownInterstitialCallsItsActionWhenClosed) {
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    ScriptedAdverts* adverts = ScriptedAdverts::InstallOn(*services, AdvertOutcome::Completes);
    // Holds back the outcome, so the time between showing and closing can be observed; otherwise
    // the count of 0 could not be told from an action called too early.
    adverts->holdOutcome = true;
    engine::LogCapture log;
    int closed = 0;
    services->ShowInterstitialAD([&] { ++closed; });
    EXPECT_EQ(closed, 0) << "the advert is still on screen";
    adverts->Finish();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("Interstitial ad has been closed."));
    // As with rewarded adverts, the action is used up by the first closing.
    adverts->RepeatLastOutcome();
    EXPECT_EQ(closed, 1);
}

TEST(MobileServicesTest, TheManagerReportsReadyOnceItHasStarted) {
    engine::Engine engine;
    MobileServicesManager* services = MobileServicesManager::Instance();
    int initialized = 0;
    // Subscribed before Initialize, because the signal is expected within that call and no frame
    // is run afterwards.
    services->OnInitialized.Subscribe([&] { ++initialized; });
    services->Initialize();
    EXPECT_EQ(initialized, 1);
}

TEST(ShareTest, TheDesktopSharesThroughTheLogWithEveryPart) {
    ShareStrategy strategy;
    // The cast tests which implementation the strategy picks on this platform; the next call then
    // goes through the public entry point.
    EXPECT_NE(dynamic_cast<DummyShare*>(&strategy.CurrentSharable()), nullptr);
    engine::LogCapture log;
    AndroidUtils::Share("Head", "Subject line", "Body text");
    // The whole message is compared, so swapping the subject and the body would be noticed.
    EXPECT_TRUE(
        log.Contains("Cant share at current device!\n header: [Head], subject: [Subject line], body: [Body text]"));
}

}  // namespace
