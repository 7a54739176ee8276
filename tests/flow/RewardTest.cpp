/*
 * Checks how a finishing time turns into stars, stars into K-points, and K-points into wallet
 * changes. The scenario-data manager picks the stars from three thresholds, takes the order number
 * from the current scenario, and asks the reward controller for a full amount built from a
 * square-root curve, a star multiplier and rounding. It then looks up the scenario in the player's
 * finished levels and halves the amount for a replay that at least equals the recorded stars.
 * Paying and recording are separate steps, and a win has to be paid first. The last tests call the
 * rounding, the multiplier and the curve directly.
 */
#include "flow/RewardController.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "flow/ScenarioDataManager.h"
#include "flow/SqrtRewardFunction.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenarioInfo.h"

namespace {

using PointsSystem::RewardKPoints::RewardController;

// The order matches the numeric values of the enum, which the tests use as column indexes into the
// tables.
constexpr std::array<RewardType, 4> kStars = {RewardType::ZERO_STARS, RewardType::ONE_STAR, RewardType::TWO_STARS,
                                              RewardType::THREE_STARS};

// Given a scenario-data manager with thresholds 3 s, 2 s and 1 s for one, two and three stars,
// a current scenario and a player wallet.
class RewardTest : public ::testing::Test {
protected:
    RewardTest() {
        engine::Object* managers = engine_.CreateObject("Managers");
        player_ = managers->AddComponent<PlayerManager>();
        data_ = managers->AddComponent<ScenarioDataManager>();
        data_->OneStarRewardData().SetTimeThreshold(3000.0f);
        data_->TwoStarRewardData().SetTimeThreshold(2000.0f);
        data_->ThreeStarRewardData().SetTimeThreshold(1000.0f);
        scenario_.SetId(77);
        // The manager asks for the scenario through this callback each time it needs it, so a test
        // can change the order number later without setting the query again.
        data_->SetCurrentScenarioQuery([this] { return &scenario_; });
    }

    // A finishing time that earns the given stars under the thresholds above.
    static float TimeFor(RewardType stars) {
        // Indexed by star count: 2500 ms is above the 2000 ms limit but within 3000 ms, so it
        // earns one star.
        constexpr std::array<float, 4> kTimes = {4000.0f, 2500.0f, 1500.0f, 500.0f};
        return kTimes[static_cast<std::size_t>(stars)];
    }

    engine::Engine engine_;
    ScenarioInfo scenario_;
    PlayerManager* player_ = nullptr;
    ScenarioDataManager* data_ = nullptr;
};

// The full reward of each order number and star count, and what a replay pays that earns at
// least the recorded stars (the full amount halved, truncated).
TEST_F(RewardTest, FirstWinAndReplayPayTheTableOfOrderNumbersAndStars) {
    struct Case {
        int orderNo;
        std::array<int, 4> firstWin;
        std::array<int, 4> replay;
    };
    // The full amount is 100 times the square root of the order number, times the star multiplier,
    // then rounded. Order 2 with two stars gives 141.42 * 0.75 = 106.07, which becomes 106 and
    // then 105; a replay pays 105 / 2 = 52. The multiplier is applied before the rounding: order 3
    // with one star is 86.6, so 87 and then 85, whereas half of the rounded 175 would have led to
    // 90.
    const Case cases[] = {
        {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {1, {25, 50, 75, 100}, {12, 25, 37, 50}},
        {2, {35, 70, 105, 140}, {17, 35, 52, 70}},
        {3, {45, 85, 130, 175}, {22, 42, 65, 87}},
        {4, {50, 100, 150, 200}, {25, 50, 75, 100}},
        {10, {80, 160, 235, 315}, {40, 80, 117, 157}},
    };
    for (const Case& c : cases) {
        scenario_.SetOrderNo(c.orderNo);
        for (RewardType stars : kStars) {
            const auto column = static_cast<std::size_t>(stars);
            SCOPED_TRACE(testing::Message() << "order " << c.orderNo << ", stars " << column);
            // An empty set puts the wallet back to a first win, since the records of the previous
            // round would otherwise halve this one.
            player_->Wallet().SetFinishedLvls(PlayerData::PlayerWallet::FinishedLvlsSet{});
            // The controller gives the full amount without looking at records, so it must agree
            // with the time-based call on a first win.
            EXPECT_EQ(data_->RewardPointsController().GetRewardForCurrentLvl(stars), c.firstWin[column]);
            EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(stars)), c.firstWin[column]) << "first win";

            // The record holds as many stars as this win or fewer: the replay factor applies.
            player_->Wallet().AddFinishedLvl(scenario_.ScenarioId(), 9000.0f, stars);
            EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(stars)), c.replay[column]) << "replay, same stars";
            // Against a record of zero stars no result can be worse, so each star count pays the
            // replay amount.
            player_->Wallet().SetFinishedLvls(
                PlayerData::PlayerWallet::FinishedLvlsSet{{scenario_.ScenarioId(), 9000.0f, RewardType::ZERO_STARS}});
            EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(stars)), c.replay[column]) << "replay, more stars";
        }
    }
}

TEST_F(RewardTest, AReplayWithFewerStarsThanTheRecordPaysTheFullAmount) {
    scenario_.SetOrderNo(1);
    player_->Wallet().AddFinishedLvl(scenario_.ScenarioId(), 500.0f, RewardType::THREE_STARS);
    // Both calls give 50 by different routes: one star is below the record and pays its full 50,
    // while three stars equal the record and pay half of 100.
    EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(RewardType::ONE_STAR)), 50);
    EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(RewardType::THREE_STARS)), 50);
    // Another scenario's record does not count.
    player_->Wallet().SetFinishedLvls(PlayerData::PlayerWallet::FinishedLvlsSet{{78, 500.0f, RewardType::ZERO_STARS}});
    EXPECT_EQ(data_->GetKPointsRewardForTime(TimeFor(RewardType::THREE_STARS)), 100);
}

TEST_F(RewardTest, PayingAWinAddsToTheWalletAndTheLifetimeTotalAndRaisesTheChange) {
    scenario_.SetOrderNo(4);
    player_->Wallet().SetKPoints(30);
    player_->Wallet().SetKPointsAmmountAllTheTime(1000.0f);
    int announced = -1;
    player_->Wallet().OnKPointsChanged.Subscribe([&](int value) { announced = value; });

    // Order 4 with two stars pays 150, so the balance goes from 30 to 180 and the lifetime total
    // from 1000 to 1150.
    data_->HandlePlayerWinScenario(TimeFor(RewardType::TWO_STARS));

    EXPECT_EQ(player_->Wallet().KPointsAmmount(), 180);
    EXPECT_EQ(announced, 180);
    EXPECT_FLOAT_EQ(player_->Wallet().KPointsAmmountAllTheTime(), 1150.0f);
    EXPECT_FALSE(player_->Wallet().IsPlayerFinishLvl(77)) << "paying records nothing";
}

TEST_F(RewardTest, PayingAWinIntoANearlyFullWalletStopsAtTheLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        int expected;
    };
    // Order 1, two stars, first win: 75 K-points.
    const Case cases[] = {{0, 75}, {kMax - 75, kMax}, {kMax - 10, kMax}, {kMax, kMax}};
    scenario_.SetOrderNo(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        player_->Wallet().SetKPoints(c.balance);
        player_->Wallet().SetKPointsAmmountAllTheTime(0.0f);
        int announced = -1;
        // The address of the local serves as the subscription key, so that the handler can be
        // removed before the variable goes out of scope.
        player_->Wallet().OnKPointsChanged.Subscribe(&announced, [&announced](int value) { announced = value; });

        data_->HandlePlayerWinScenario(TimeFor(RewardType::TWO_STARS));

        EXPECT_EQ(player_->Wallet().KPointsAmmount(), c.expected);
        EXPECT_EQ(announced, c.expected);
        // The lifetime total grows by the full 75 even when the balance could take only part of it
        // or nothing.
        EXPECT_FLOAT_EQ(player_->Wallet().KPointsAmmountAllTheTime(), 75.0f);
        player_->Wallet().OnKPointsChanged.Unsubscribe(&announced);
    }
}

// Wins of one scenario as the win sequence runs them: paid against the record as it stood, then
// recorded. A worse replay never lowers the stars held, so it keeps paying as a replay below
// the record.
TEST_F(RewardTest, ReplaysArePaidAgainstTheBestStarsHeld) {
    struct Win {
        float timeMs;
        int paid;
        RewardType heldAfter;
    };
    const Win wins[] = {
        {1500.0f, 75, RewardType::TWO_STARS},    // first win: full
        {500.0f, 50, RewardType::THREE_STARS},   // at least the record: half
        {1200.0f, 75, RewardType::THREE_STARS},  // below the record: full
        {1400.0f, 75, RewardType::THREE_STARS},  // still below it
        {800.0f, 50, RewardType::THREE_STARS},   // equal to it: half
    };
    scenario_.SetOrderNo(1);
    PlayerData::PlayerWallet& wallet = player_->Wallet();
    for (const Win& win : wins) {
        SCOPED_TRACE(win.timeMs);
        const int before = wallet.KPointsAmmount();
        // Payment must come before the record. In the other order the first win would find its own
        // two stars on record and pay 37 instead of 75.
        data_->HandlePlayerWinScenario(win.timeMs);
        wallet.AddFinishedLvl(scenario_.ScenarioId(), win.timeMs, data_->GetRewardForTime(win.timeMs));
        EXPECT_EQ(wallet.KPointsAmmount() - before, win.paid);
        // The record keeps the best stars: the 1200 ms win earns two, but three are still held, so
        // the 1400 ms win is again below the record and paid in full.
        EXPECT_EQ(wallet.GetFinishedLvl(scenario_.ScenarioId())->RewardStars(), win.heldAfter);
    }
}

TEST_F(RewardTest, WithoutACurrentScenarioTheRewardIsZeroAndAWalletWithoutRecordsIsAFirstWin) {
    // An empty query is allowed and means that there is no scenario; the reward is then zero with
    // a log entry and not a failure.
    data_->SetCurrentScenarioQuery({});
    engine::LogCapture log;
    EXPECT_EQ(data_->GetKPointsRewardForTime(500.0f), 0);
    EXPECT_TRUE(log.Contains("there is no current scenario"));

    data_->SetCurrentScenarioQuery([this] { return &scenario_; });
    scenario_.SetOrderNo(1);
    // The finished levels are optional, and a missing set must act like an empty one: three stars
    // at order 1 pay the full 100.
    player_->Wallet().SetFinishedLvls(std::nullopt);
    EXPECT_EQ(data_->GetKPointsRewardForTime(500.0f), 100);
}

// Stars by time: the first check that holds decides, in the fixed order one, two, three stars;
// a time equal to a threshold earns it.
TEST_F(RewardTest, StarsForATimeGoThroughTheThresholdsInAFixedOrder) {
    struct Case {
        const char* what;
        float one, two, three;
        float timeMs;
        RewardType expected;
    };
    // The expected values follow one chain: above the one-star threshold gives zero stars,
    // otherwise above the two-star one gives one, otherwise above the three-star one gives two,
    // otherwise three. With thresholds 5000, 1000 and 4000, a time of 3000 ms passes the first
    // check and stops at the second, so it earns one star although it is within the three-star
    // limit.
    const Case cases[] = {
        {"equal to the three-star threshold", 3000, 2000, 1000, 1000.0f, RewardType::THREE_STARS},
        {"1 ms above it", 3000, 2000, 1000, 1001.0f, RewardType::TWO_STARS},
        {"equal to the two-star threshold", 3000, 2000, 1000, 2000.0f, RewardType::TWO_STARS},
        {"equal to the one-star threshold", 3000, 2000, 1000, 3000.0f, RewardType::ONE_STAR},
        {"above every threshold", 3000, 2000, 1000, 3000.5f, RewardType::ZERO_STARS},
        {"defaults, 0 ms", 0, 0, 0, 0.0f, RewardType::THREE_STARS},
        {"defaults, any positive time", 0, 0, 0, 0.001f, RewardType::ZERO_STARS},
        // Unordered thresholds: the one-star check runs first and decides.
        {"one-star threshold below the others", 500, 2000, 4000, 1000.0f, RewardType::ZERO_STARS},
        {"three-star threshold above the two-star one", 5000, 1000, 4000, 3000.0f, RewardType::ONE_STAR},
        {"skipped level time", 3000, 2000, 1000, 2147483648.0f, RewardType::ZERO_STARS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->OneStarRewardData().SetTimeThreshold(c.one);
        data_->TwoStarRewardData().SetTimeThreshold(c.two);
        data_->ThreeStarRewardData().SetTimeThreshold(c.three);
        EXPECT_EQ(data_->GetRewardForTime(c.timeMs), c.expected);
    }
}

TEST_F(RewardTest, ThresholdsByStarCountAndNewScenarioDefaults) {
    // A development time other than zero is set first, so that the reset by CreateNewScenario can
    // be seen.
    data_->SetDevTime(45000.0f);
    EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(RewardType::ONE_STAR), 3000.0f);
    EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(RewardType::TWO_STARS), 2000.0f);
    EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(RewardType::THREE_STARS), 1000.0f);
    EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(RewardType::ZERO_STARS), 0.0f);
    // A value outside the enum gets threshold 0, just as zero stars do.
    EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(static_cast<RewardType>(7)), 0.0f);
    EXPECT_FLOAT_EQ(data_->DevTimeMs(), 45000.0f);

    data_->CreateNewScenario();
    EXPECT_EQ(data_->OneStarRewardData().TargetReward(), RewardType::ONE_STAR);
    EXPECT_EQ(data_->TwoStarRewardData().TargetReward(), RewardType::TWO_STARS);
    EXPECT_EQ(data_->ThreeStarRewardData().TargetReward(), RewardType::THREE_STARS);
    for (RewardType stars : {RewardType::ONE_STAR, RewardType::TWO_STARS, RewardType::THREE_STARS}) {
        EXPECT_FLOAT_EQ(data_->GetThresholdForStarReward(stars), 0.0f);
    }
    EXPECT_FLOAT_EQ(data_->DevTimeMs(), 0.0f);
}

// Nearest integer with halves to the even neighbour, then remainders 0-2 down and 3-4 up to a
// multiple of 5.
TEST(RewardRoundingTest, RoundsHalvesToEvenThenToMultiplesOfFive) {
    struct Case {
        float value;
        int expected;
    };
    // 12.5 goes to the even 12 and then down to 10, while 13.5 goes to 14 and then up to 15. 2.5
    // becomes 2 and so 0, but 3.5 becomes 4 and so 5. The negative entries both move towards zero:
    // -3 to 0 and -7 to -5.
    const Case cases[] = {
        {0.0f, 0},    {12.5f, 10},    {13.5f, 15},    {12.49f, 10},   {12.51f, 15}, {2.5f, 0},
        {3.5f, 5},    {22.0f, 20},    {23.0f, 25},    {24.0f, 25},    {25.0f, 25},  {35.355339f, 35},
        {70.71f, 70}, {106.07f, 105}, {158.11f, 160}, {237.17f, 235}, {-3.0f, 0},   {-7.0f, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewardController::RoundReward(c.value), c.expected) << c.value;
    }
}

TEST(RewardRoundingTest, ANonNumberOrAHugeValueCountsAsZeroWithAWarning) {
    // None of these values fits an int, and converting such a float is undefined in C++, so they
    // have to be caught before the conversion.
    for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e20f}) {
        // A new capture for each value makes the count of one mean one warning per call.
        engine::LogCapture log;
        EXPECT_EQ(RewardController::RoundReward(value), 0);
        EXPECT_EQ(log.Count("RewardController"), 1);
    }
}

TEST(RewardMultiplierTest, StarCountsOutsideZeroToThreeGetNothing) {
    // Each star adds a quarter, starting from a quarter for zero stars, so finishing without a
    // star still pays.
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(RewardType::ZERO_STARS), 0.25f);
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(RewardType::ONE_STAR), 0.5f);
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(RewardType::TWO_STARS), 0.75f);
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(RewardType::THREE_STARS), 1.0f);
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(static_cast<RewardType>(4)), 0.0f);
    EXPECT_FLOAT_EQ(RewardController::GetMultiplierForReward(static_cast<RewardType>(-1)), 0.0f);
    RewardController controller;
    // The zero multiplier carries through to the amount, so an unknown star count pays nothing
    // even at a high order number.
    EXPECT_EQ(controller.GetRewardForLvl(10, static_cast<RewardType>(4)), 0);
}

TEST(RewardFunctionTest, TheSquareRootCurveIsInSinglePrecision) {
    const PointsSystem::RewardKPoints::Functions::SqrtRewardFunction curve;
    // The comparison is exact on purpose: the float overload of sqrt is used here, and a
    // calculation in double rounded at the end could differ in the last bit.
    EXPECT_EQ(curve.EvaluateForLvl(2, 100.0f), std::sqrt(2.0f) * 100.0f);
    EXPECT_EQ(curve.EvaluateForLvl(9, 100.0f), 300.0f);
    EXPECT_EQ(curve.EvaluateForLvl(0, 100.0f), 0.0f);
}

}  // namespace
