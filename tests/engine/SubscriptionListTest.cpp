/*
 * Checks the ownership of event subscriptions: a list or a single handle detaches exactly the
 * entries it made, whether it is cleared, reset, assigned over or destroyed. Handlers write short
 * tags into a shared log, so one comparison shows both who was called and in what order. Other
 * tests change the lifetime of the event instead, by destroying or moving it while a list still
 * refers to it, or by clearing the list in the middle of a raise.
 */
#include "engine/core/SubscriptionList.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

// Writes its name and the value to a log it does not own; the log must outlive each raise that
// reaches it.
struct ListListener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnPing() { log->push_back(name + "!"); }
};

TEST(SubscriptionListTest, ClearDetachesEverySubscriptionItMadeAndNothingElse) {
    std::vector<std::string> log;
    ListListener mine{&log, "m"}, other{&log, "o"};
    engine::Event<int> values;
    engine::Event<> pings;
    engine::SubscriptionList list;
    // Subscribed directly on the event, so the list knows nothing of it and Clear must leave it
    // alone.
    values.Subscribe<&ListListener::OnValue>(&other);
    list.Add<&ListListener::OnValue>(values, &mine);
    list.Add<&ListListener::OnPing>(pings, &mine);
    list.Add(values, &mine, [&log](int v) { log.push_back("lambda" + std::to_string(v)); });
    EXPECT_EQ(list.Count(), 3);
    values.Raise(1);
    pings.Raise();
    // Handlers run in the order they subscribed: the direct one, then the two added through the
    // list. The ping comes last because its event is raised second.
    EXPECT_EQ(log, (std::vector<std::string>{"o1", "m1", "lambda1", "m!"}));

    list.Clear();
    log.clear();
    values.Raise(2);
    pings.Raise();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(values.Count(), 1);
    EXPECT_EQ(pings.Count(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"o2"}));
}

TEST(SubscriptionListTest, HandlersKeepTheirSubscriptionOrderAmongOthers) {
    std::vector<std::string> log;
    ListListener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    engine::Event<int> event;
    engine::SubscriptionList list;
    list.Add<&ListListener::OnValue>(event, &a);
    // A direct subscription between two listed ones shows that the list adds to the event's own
    // sequence and does not group its entries.
    event.Subscribe<&ListListener::OnValue>(&b);
    list.Add<&ListListener::OnValue>(event, &c);
    event.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5", "c5"}));
}

// The event removes the last matching handler when asked by name; the list must remove the
// very entry it added, even when an identical one was subscribed after it.
TEST(SubscriptionListTest, ClearRemovesTheEntryItMadeNotTheLastMatchingOne) {
    std::vector<std::string> log;
    int owner = 0;
    engine::Event<int> event;
    engine::SubscriptionList list;
    // All three handlers share one owner, so the owner alone cannot tell them apart; removal by
    // owner could take "after" in place of "listed".
    event.Subscribe(&owner, [&log](int v) { log.push_back("before" + std::to_string(v)); });
    list.Add(event, &owner, [&log](int v) { log.push_back("listed" + std::to_string(v)); });
    event.Subscribe(&owner, [&log](int v) { log.push_back("after" + std::to_string(v)); });
    list.Clear();
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before1", "after1"}));
}

TEST(SubscriptionListTest, AddingTheSameHandlerTwiceThenClearingLeavesNone) {
    std::vector<std::string> log;
    ListListener a{&log, "a"};
    engine::Event<int> event;
    engine::SubscriptionList list;
    list.Add<&ListListener::OnValue>(event, &a);
    list.Add<&ListListener::OnValue>(event, &a);
    event.Raise(1);
    // Equal subscriptions are not merged: the handler runs once for each Add, and Clear has to
    // remove both.
    EXPECT_EQ(log.size(), 2u);
    list.Clear();
    EXPECT_EQ(event.Count(), 0);
}

TEST(SubscriptionListTest, TheListDetachesWhenItGoes) {
    std::vector<std::string> log;
    ListListener a{&log, "a"};
    engine::Event<int> event;
    {
        engine::SubscriptionList list;
        list.Add<&ListListener::OnValue>(event, &a);
        EXPECT_EQ(event.Count(), 1);
    }
    EXPECT_EQ(event.Count(), 0);
    event.Raise(1);
    EXPECT_TRUE(log.empty());
}

// An event destroyed first (a button gone before the view that listened to it): clearing and
// destroying the list must not touch it. The address sanitizer build catches a touch.
TEST(SubscriptionListTest, AnEventDestroyedFirstIsLeftAlone) {
    std::vector<std::string> log;
    ListListener a{&log, "a"};
    engine::SubscriptionList list;
    auto gone = std::make_unique<engine::Event<int>>();
    engine::Event<int> kept;
    list.Add<&ListListener::OnValue>(*gone, &a);
    list.Add<&ListListener::OnValue>(kept, &a);
    // The list now holds one entry whose event is gone and one whose event lives; Clear must pass
    // over the first and still detach the second.
    gone.reset();
    list.Clear();
    EXPECT_EQ(kept.Count(), 0);

    auto goneAgain = std::make_unique<engine::Event<int>>();
    {
        // Repeats the case through the list's destructor, with the event destroyed while the list
        // is still in scope.
        engine::SubscriptionList later;
        later.Add<&ListListener::OnValue>(*goneAgain, &a);
        goneAgain.reset();
    }
    EXPECT_TRUE(log.empty());
}

TEST(SubscriptionListTest, ASubscriptionFollowsItsEventWhenTheEventMoves) {
    std::vector<std::string> log;
    ListListener a{&log, "a"}, b{&log, "b"};
    engine::SubscriptionList list;
    engine::Event<int> first;
    list.Add<&ListListener::OnValue>(first, &a);
    engine::Event<int> moved(std::move(first));
    // The entry now sits in moved, and the list has to find it there although it was added through
    // first.
    list.Clear();
    EXPECT_EQ(moved.Count(), 0);

    // Entries of the event moved over are not the old handles' to remove.
    engine::Event<int> target;
    list.Add<&ListListener::OnValue>(target, &a);
    engine::Event<int> incoming;
    incoming.Subscribe<&ListListener::OnValue>(&b);
    // Assignment replaces the entries of target, so the one for a is gone and the one for b takes
    // its place. The list's handle then matches nothing, and Clear must not remove b by mistake.
    target = std::move(incoming);
    list.Clear();
    target.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
}

// A handler that detaches its component while the event is raised: this raise goes on over
// the list as it began, the next one finds nothing.
TEST(SubscriptionListTest, ClearingDuringARaiseFinishesThatRaise) {
    std::vector<std::string> log;
    engine::Event<int> event;
    engine::SubscriptionList list;
    int owner = 0;
    list.Add(event, &owner, [&](int v) {
        log.push_back("first" + std::to_string(v));
        list.Clear();
    });
    list.Add(event, &owner, [&log](int v) { log.push_back("second" + std::to_string(v)); });
    // The first handler clears the list and so detaches both entries, yet "second1" is still
    // logged because this raise runs to its end. The raise with 2 logs nothing.
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
    EXPECT_EQ(event.Count(), 0);
}

TEST(SubscriptionTest, ResetRemovesOnlyItsOwnEntryAndIsSafeTwice) {
    std::vector<std::string> log;
    ListListener a{&log, "a"};
    engine::Event<int> event;
    engine::Subscription one = event.Track<&ListListener::OnValue>(&a);
    // An identical second entry, so that removing by matching handler instead of by handle would
    // show in the counts below.
    engine::Subscription two = event.Track<&ListListener::OnValue>(&a);
    EXPECT_TRUE(one.Active());
    one.Reset();
    // If the second Reset searched for an equal handler, it would take the entry held by two and
    // leave a count of 0.
    one.Reset();
    EXPECT_FALSE(one.Active());
    EXPECT_EQ(event.Count(), 1);
    engine::Subscription taken = std::move(two);
    EXPECT_FALSE(two.Active());  // NOLINT(bugprone-use-after-move): a moved handle is empty
    // The move passed the entry to taken, so resetting the old handle must not detach it.
    two.Reset();
    EXPECT_EQ(event.Count(), 1);
    // Assigning an empty handle over an active one detaches the entry the active one held.
    taken = engine::Subscription();
    EXPECT_EQ(event.Count(), 0);
}

}  // namespace
