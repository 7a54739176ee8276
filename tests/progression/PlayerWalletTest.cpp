/*
 * These tests pin down the wallet's rules without any files: how balances are limited, which
 * changes raise events, how upgrades and modes are stored, and how repeated finishes of a scenario
 * merge into one record. Most of them subscribe to the wallet's events and compare what was
 * announced with what is stored. Starting values are usually set before subscribing, so that only
 * the change under test is counted.
 */
#include "progression/PlayerWallet.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using PlayerData::PlayerLvlInfo;
using PlayerData::PlayerWallet;

// The edges of the int range, where a plain 32-bit sum or a change of sign would overflow.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(PlayerWalletTest, AmountsNeverGoBelowZeroAndEveryChangeIsAnnounced) {
    PlayerWallet wallet;
    std::vector<int> kPoints, upgradePoints;
    wallet.OnKPointsChanged.Subscribe([&](int v) { kPoints.push_back(v); });
    wallet.OnUpgradePointsChanged.Subscribe([&](int v) { upgradePoints.push_back(v); });

    // A negative amount is stored as 0 and still announced; it is the first entry in the list of
    // events below.
    wallet.SetKPoints(-5);
    EXPECT_EQ(wallet.KPointsAmmount(), 0);
    wallet.AddKPoints(40);
    wallet.SubstractKPoints(30);
    EXPECT_EQ(wallet.KPointsAmmount(), 10);
    // The all-time total counts the 40 gained and is not lowered by the 30 spent.
    EXPECT_EQ(wallet.KPointsAmmountAllTheTime(), 40.0f);
    wallet.SubstractKPoints(100);
    EXPECT_EQ(wallet.KPointsAmmount(), 0);
    // One value per call, each the balance after limiting: -5 gives 0, adding 40 gives 40, taking
    // 30 leaves 10, and taking 100 from 10 stops at 0.
    EXPECT_EQ(kPoints, (std::vector<int>{0, 40, 10, 0}));

    wallet.AddUpgradePoints(2);
    wallet.SubstractUpgradePoints(5);
    EXPECT_EQ(wallet.UpgradePointsAmmount(), 0);
    EXPECT_EQ(upgradePoints, (std::vector<int>{2, 0}));

    // Writing a property stores as it is, with no event.
    wallet.SetKPointsAmmount(-3);
    EXPECT_EQ(wallet.KPointsAmmount(), -3);
    // Still the four events from before, so the direct write neither limited the value nor
    // announced it.
    EXPECT_EQ(kPoints.size(), 4u);
}

TEST(PlayerWalletTest, TrySubstractRefusesMoreThanTheBalance) {
    PlayerWallet wallet;
    // Set before subscribing, so the counter sees only the two payments below.
    wallet.SetKPoints(150);
    int events = 0;
    wallet.OnKPointsChanged.Subscribe([&](int) { ++events; });
    // One point more than the balance: the whole payment is refused, with no partial deduction and
    // no event. The exact balance is accepted below.
    EXPECT_FALSE(wallet.TrySubstractKPoints(151));
    EXPECT_EQ(wallet.KPointsAmmount(), 150);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(wallet.TrySubstractKPoints(150));
    EXPECT_EQ(wallet.KPointsAmmount(), 0);
    EXPECT_EQ(events, 1);
}

TEST(PlayerWalletTest, UpgradesAreInsertedInAscendingOrder) {
    struct Case {
        std::vector<int> before;
        int id;
        std::vector<int> after;
    };
    // Covers an empty list and ids that go at the front, in the middle and at the end, plus ids
    // already present, which are added again and not dropped. The longer list has its insertion
    // point right of the centre.
    const Case cases[] = {{{}, 5, {5}},
                          {{2, 7}, 5, {2, 5, 7}},
                          {{2, 5, 7}, 7, {2, 5, 7, 7}},
                          {{2, 5, 7}, 1, {1, 2, 5, 7}},
                          {{2, 5, 7}, 5, {2, 5, 5, 7}},
                          {{2, 4, 6, 8, 10}, 7, {2, 4, 6, 7, 8, 10}}};
    for (const Case& c : cases) {
        PlayerWallet wallet;
        for (int id : c.before) wallet.AddUnlockedUpgrade(id);
        std::vector<int> announced;
        wallet.OnUnlockedUpgrade.Subscribe([&](int id) { announced.push_back(id); });
        wallet.AddUnlockedUpgrade(c.id);
        EXPECT_EQ(wallet.UnlockedUpgradesIds(), c.after);
        // Exactly one event, carrying the id passed in, even if the wallet already had that
        // upgrade.
        EXPECT_EQ(announced, std::vector<int>{c.id});
        EXPECT_TRUE(wallet.HasPlayerUpgrade(c.id));
    }
    PlayerWallet wallet;
    // Asking about no upgrades gives false, not true; below, one match among several ids is
    // enough.
    EXPECT_FALSE(wallet.HasPlayerAnyUpgrade({}));
    wallet.AddUnlockedUpgrade(4);
    EXPECT_TRUE(wallet.HasPlayerAnyUpgrade({1, 4}));
    EXPECT_FALSE(wallet.HasPlayerAnyUpgrade({1, 3}));
}

// Sums of a balance and an amount at the edges of the 32-bit range: a full wallet stays full,
// an amount below 0 empties it at most, and the announced value is the stored one.
TEST(PlayerWalletTest, SumsSaturateAtTheLimitAndAmountsNeverGoBelowZero) {
    // One value per wallet operation, so that all of them run through the same table and the same
    // checks.
    enum class Op { AddK, SubstractK, TrySubstractK, AddUpgrade, SubstractUpgrade };
    struct Case {
        Op op;
        int balance;
        int amount;
        int expected;
    };
    // Some rows are exact fits, such as (kMax - 100) + 100 = kMax. Others go just past the edge: 0
    // - kMin is 2147483648, one more than kMax, so the result stays at kMax. Subtracting a
    // negative amount therefore adds, and adding a negative one can only go down to 0.
    const Case cases[] = {
        {Op::AddK, kMax - 10, 100, kMax},
        {Op::AddK, kMax, 1, kMax},
        {Op::AddK, kMax, kMax, kMax},
        {Op::AddK, 1, kMax, kMax},
        {Op::AddK, kMax - 100, 100, kMax},
        {Op::AddK, kMax, kMin, 0},
        {Op::AddK, 10, -20, 0},
        {Op::SubstractK, kMax, -1, kMax},
        {Op::SubstractK, 0, kMin, kMax},
        {Op::SubstractK, 10, kMax, 0},
        {Op::TrySubstractK, kMax, -1, kMax},
        {Op::TrySubstractK, 10, kMin, kMax},
        {Op::TrySubstractK, 0, kMax, 0},
        {Op::AddUpgrade, kMax - 1, 5, kMax},
        {Op::AddUpgrade, kMax, kMax, kMax},
        {Op::AddUpgrade, 3, kMin, 0},
        {Op::SubstractUpgrade, kMax, -1, kMax},
        {Op::SubstractUpgrade, 0, kMin, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << ", balance " << c.balance << ", amount "
                                        << c.amount);
        PlayerWallet wallet;
        // Tells which of the two balances the operation works on, both for setting it up and for
        // reading it back.
        const bool kPoints = c.op == Op::AddK || c.op == Op::SubstractK || c.op == Op::TrySubstractK;
        if (kPoints) {
            wallet.SetKPoints(c.balance);
        } else {
            wallet.SetUpgradePoints(c.balance);
        }
        // Both events feed one list, so an operation that also announced the other balance would
        // leave an extra entry and fail.
        std::vector<int> announced;
        wallet.OnKPointsChanged.Subscribe([&](int v) { announced.push_back(v); });
        wallet.OnUpgradePointsChanged.Subscribe([&](int v) { announced.push_back(v); });
        // Stays true for operations that cannot refuse; only TrySubstractK overwrites it.
        bool paid = true;
        switch (c.op) {
            case Op::AddK: wallet.AddKPoints(c.amount); break;
            case Op::SubstractK: wallet.SubstractKPoints(c.amount); break;
            case Op::TrySubstractK: paid = wallet.TrySubstractKPoints(c.amount); break;
            case Op::AddUpgrade: wallet.AddUpgradePoints(c.amount); break;
            case Op::SubstractUpgrade: wallet.SubstractUpgradePoints(c.amount); break;
        }
        const int stored = kPoints ? wallet.KPointsAmmount() : wallet.UpgradePointsAmmount();
        EXPECT_EQ(stored, c.expected);
        if (paid) {
            EXPECT_EQ(announced, std::vector<int>{c.expected});
        } else {
            // A refused payment is silent. In the table this is taking kMax from a balance of 0.
            EXPECT_TRUE(announced.empty());
        }
    }
    // The all-time total counts what was passed, even into a full wallet.
    PlayerWallet wallet;
    // Fills the balance without counting towards the all-time total, which is why exactly 100 is
    // expected after the next call.
    wallet.SetKPoints(kMax);
    wallet.AddKPoints(100);
    EXPECT_EQ(wallet.KPointsAmmountAllTheTime(), 100.0f);
}

// One scenario finished again and again, in several orders: one record, the first finish's
// time kept, the best time beside it, and never fewer stars than the best finish so far.
TEST(PlayerWalletTest, ReplaysNeverTakeStarsAwayAndTheRecordKeepsTheFirstAndTheBestTime) {
    // The first two fields go into the wallet; the last two are what the record must show right
    // after that finish.
    struct Finish {
        float timeMs;
        RewardType stars;
        RewardType credited;
        float bestTimeMs;
    };
    struct Sequence {
        const char* what;
        std::vector<Finish> finishes;
    };
    // Stars and best time improve independently. With 60000 for three stars and then 50000 for
    // two, the record keeps three stars but takes 50000 as its best time. A skip is a finish with
    // zero stars and a huge time, so a real win beats it on both counts.
    const Sequence sequences[] = {
        {"2, 3, then 2 again faster than the first",
         {{95000.0f, RewardType::TWO_STARS, RewardType::TWO_STARS, 95000.0f},
          {60000.0f, RewardType::THREE_STARS, RewardType::THREE_STARS, 60000.0f},
          {80000.0f, RewardType::TWO_STARS, RewardType::THREE_STARS, 60000.0f},
          {120000.0f, RewardType::ONE_STAR, RewardType::THREE_STARS, 60000.0f}}},
        {"3 first, then slower ones",
         {{60000.0f, RewardType::THREE_STARS, RewardType::THREE_STARS, 60000.0f},
          {80000.0f, RewardType::TWO_STARS, RewardType::THREE_STARS, 60000.0f},
          {120000.0f, RewardType::ONE_STAR, RewardType::THREE_STARS, 60000.0f}}},
        {"better every time",
         {{120000.0f, RewardType::ONE_STAR, RewardType::ONE_STAR, 120000.0f},
          {95000.0f, RewardType::TWO_STARS, RewardType::TWO_STARS, 95000.0f},
          {60000.0f, RewardType::THREE_STARS, RewardType::THREE_STARS, 60000.0f}}},
        // Thresholds change between versions of a scenario: a faster finish may earn fewer
        // stars, a slower one more.
        {"faster with fewer stars",
         {{60000.0f, RewardType::THREE_STARS, RewardType::THREE_STARS, 60000.0f},
          {50000.0f, RewardType::TWO_STARS, RewardType::THREE_STARS, 50000.0f}}},
        {"slower with more stars",
         {{60000.0f, RewardType::ONE_STAR, RewardType::ONE_STAR, 60000.0f},
          {90000.0f, RewardType::TWO_STARS, RewardType::TWO_STARS, 60000.0f}}},
        {"skipped, won, skipped again",
         {{2147483648.0f, RewardType::ZERO_STARS, RewardType::ZERO_STARS, 2147483648.0f},
          {50000.0f, RewardType::TWO_STARS, RewardType::TWO_STARS, 50000.0f},
          {2147483648.0f, RewardType::ZERO_STARS, RewardType::TWO_STARS, 50000.0f}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        PlayerWallet wallet;
        int updates = 0;
        // Counts updates for all finishes, including those that improve nothing in the record.
        wallet.OnFinishedLvlsUpdate.Subscribe([&] { ++updates; });
        for (const Finish& finish : sequence.finishes) {
            wallet.AddFinishedLvl(7, finish.timeMs, finish.stars);
            const PlayerLvlInfo* record = wallet.GetFinishedLvl(7);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->RewardStars(), finish.credited) << finish.timeMs;
            // Whatever comes later, the record's own time stays that of the first finish in the
            // sequence.
            EXPECT_EQ(record->ScenarioTimeMs(), sequence.finishes.front().timeMs) << finish.timeMs;
            EXPECT_EQ(record->BestTimeMs(), finish.bestTimeMs) << finish.timeMs;
        }
        EXPECT_EQ(wallet.FinishedLvls()->size(), 1u);
        EXPECT_EQ(updates, static_cast<int>(sequence.finishes.size()));
        // A second scenario worth one star shows that the total sums over records. The sum below
        // uses the enum's numeric value as its number of stars.
        wallet.AddFinishedLvl(9, 1000.0f, RewardType::ONE_STAR);
        EXPECT_EQ(wallet.GetPlayerTotalStars(), static_cast<int>(sequence.finishes.back().credited) + 1);
    }
}

TEST(PlayerWalletTest, ASkippedScenarioIsRecordedAndALaterWinCreditsItsStars) {
    PlayerWallet wallet;
    wallet.AddFinishedLvl(3, 2147483648.0f, RewardType::ZERO_STARS);
    // A skip counts as finished even though it earned no stars.
    EXPECT_TRUE(wallet.IsPlayerFinishLvl(3));
    wallet.AddFinishedLvl(3, 50000.0f, RewardType::THREE_STARS);
    EXPECT_EQ(wallet.GetFinishedLvl(3)->RewardStars(), RewardType::THREE_STARS);
}

TEST(PlayerWalletTest, OldSavesWithoutListsGetEmptyOnesOnUse) {
    PlayerWallet wallet;
    // Both lists are made absent, not empty. Queries must cope with that, and the first add has to
    // create the list.
    wallet.SetFinishedLvls(std::nullopt);
    wallet.SetUnlockedModes(std::nullopt);
    EXPECT_FALSE(wallet.IsPlayerFinishLvl(1));
    EXPECT_EQ(wallet.GetPlayerTotalStars(), 0);
    int unlocks = 0;
    wallet.OnUnlockMode.Subscribe([&] { ++unlocks; });
    wallet.AddUnlockedMode(NodeModeType::DEFEND);
    wallet.AddUnlockedMode(NodeModeType::DEFEND);
    EXPECT_EQ(*wallet.UnlockedModes(), (std::vector<NodeModeType>{NodeModeType::DEFEND, NodeModeType::DEFEND}));
    // The second unlock of the same mode is stored and announced like the first.
    EXPECT_EQ(unlocks, 2);
    wallet.AddFinishedLvl(1, 10.0f, RewardType::ONE_STAR);
    EXPECT_TRUE(wallet.IsPlayerFinishLvl(1));
}

TEST(PlayerWalletTest, ANewWalletAndItsCopy) {
    PlayerWallet wallet;
    EXPECT_EQ(wallet.CurrentSavedLvlId(), -1);
    EXPECT_TRUE(wallet.UnlockedModes()->empty());
    wallet.AddKPoints(5);
    wallet.SetSavedLvlId(12);
    int heard = 0;
    wallet.OnKPointsChanged.Subscribe([&](int) { ++heard; });
    // The copy takes the values but not the subscribers: its 5 + 1 = 6 points are not announced to
    // the listener on the original.
    PlayerWallet copy(wallet);
    copy.AddKPoints(1);
    EXPECT_EQ(copy.KPointsAmmount(), 6);
    EXPECT_EQ(copy.CurrentSavedLvlId(), 12);
    EXPECT_EQ(heard, 0);
    // Records are equal when their scenario ids match, even with different times and stars, so
    // comparing records says nothing about their contents.
    EXPECT_TRUE(PlayerLvlInfo(4, 1.0f, RewardType::ONE_STAR) == PlayerLvlInfo(4, 9.0f, RewardType::THREE_STARS));
}

}  // namespace
