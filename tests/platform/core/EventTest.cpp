/*
 * Checks that an event keeps a steady subscriber list while its own handlers change it. Each test
 * subscribes lambdas that record their calls, raises the event and compares the record. Subscribe
 * returns the token that Unsubscribe takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace engine {
namespace {

TEST(EventTest, SubscribersRunInOrderAndStopWhenUnsubscribed) {
    Event<int> event;
    std::vector<std::string> calls;
    auto first = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_TRUE(event.HasSubscribers());
}

TEST(EventTest, SubscriberRemovedDuringARaiseIsNotCalled) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference, because a token is known only once its Subscribe returns; by the
    // first Raise both variables are filled in.
    SubscriptionToken second = 0;
    SubscriptionToken self = 0;
    self = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(self);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Subscribe([&] { calls.push_back("third"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(EventTest, SubscriberAddedDuringARaiseWaitsForTheNextOne) {
    Event<> event;
    int late = 0;
    // Every raise adds one more inner handler. The second raise runs the one added by the first,
    // while its own addition waits, so late is 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, TheLastUnsubscribeLeavesNoSubscribersEvenDuringARaise) {
    Event<int> event;
    int calls = 0;
    // Starts as true so that the EXPECT_FALSE below passes only if the handler ran and overwrote
    // it.
    bool subscribedInside = true;
    SubscriptionToken self = 0;
    self = event.Subscribe([&](int) {
        ++calls;
        event.Unsubscribe(self);
        subscribedInside = event.HasSubscribers();
    });
    event.Unsubscribe(self + 1);  // a token never given out changes nothing
    EXPECT_TRUE(event.HasSubscribers());
    event.Raise(1);
    EXPECT_FALSE(subscribedInside);
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
