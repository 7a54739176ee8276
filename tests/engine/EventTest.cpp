/*
 * Pins down how an event treats its list of handlers: their order, repeated entries, removal, and
 * changes made while a raise is running. Handlers append a name and the raised value to a log,
 * which shows who ran and in which order.
 */
#include "engine/core/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "o" + std::to_string(v)); }
};

TEST(EventTest, EmptyEventRaisesSafely) {
    engine::Event<int> event;
    event.Raise(3);
    EXPECT_EQ(event.Count(), 0);
}

TEST(EventTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    engine::Event<int> event;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Listener::OnValue>(&b);
    event.Subscribe<&Listener::OnValue>(&a);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(EventTest, UnsubscribeRemovesTheLastMatchingSubscriptionOnly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    engine::Event<int> event;
    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Listener::OnValue>(&b);
    event.Subscribe<&Listener::OnOther>(&a);
    event.Subscribe<&Listener::OnValue>(&a);
    // Listener a holds this method first and last, and the last entry goes. Removing the first
    // would give b2, ao2, a2 instead.
    event.Unsubscribe<&Listener::OnValue>(&a);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "ao2"}));
    event.Unsubscribe<&Listener::OnValue>(&b);
    event.Unsubscribe<&Listener::OnValue>(&b);  // absent: nothing happens
    log.clear();
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "ao3"}));
}

TEST(EventTest, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    engine::Event<int> event;
    int owner = 0;
    // A lambda cannot be named again later, so the address of owner serves as the key by which the
    // handler removes itself during its own call.
    event.Subscribe(&owner, [&](int v) {
        log.push_back("first" + std::to_string(v));
        event.Subscribe<&Listener::OnValue>(&late);
        event.Unsubscribe(&owner);
    });
    event.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
    log.clear();
    event.Raise(2);
    // Both changes made during the first raise show only now: "first" is gone and "late" has
    // joined at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"second2", "late2"}));
}

}  // namespace
