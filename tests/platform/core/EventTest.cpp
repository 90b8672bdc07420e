#include <gtest/gtest.h>

#include <stdexcept>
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
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, TheLastUnsubscribeLeavesNoSubscribersEvenDuringARaise) {
    Event<int> event;
    int calls = 0;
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

// A handler that destroys the event's owner at once (a button destroying itself on click) ends
// the raise; nothing touches the freed event afterwards (the sanitizer build would say so).
TEST(EventTest, AHandlerDestroyingTheEventEndsTheRaise) {
    struct Owner {
        engine::Event<> clicked;
    };
    auto* owner = new Owner;
    int later = 0;
    owner->clicked.Subscribe([&] { delete owner; });
    owner->clicked.Subscribe([&] { ++later; });
    owner->clicked.Raise();
    EXPECT_EQ(later, 0);
}

// A throwing handler leaves the event usable: the raise is over and removals apply at once.
TEST(EventTest, AThrowingHandlerEndsItsRaiseCleanly) {
    engine::Event<> event;
    int calls = 0;
    const auto thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { ++calls; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Unsubscribe(thrower);
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
