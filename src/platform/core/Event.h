#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionToken = uint64_t;

// A multicast event: subscribers are called in the order they subscribed. A subscriber
// removed while the event is being raised is not called afterwards; one added during a raise
// is first called on the next raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        SubscriptionToken token = ++_nextToken;
        _subscribers.push_back({token, std::move(handler), true});
        return token;
    }

    void Unsubscribe(SubscriptionToken token) {
        for (auto& subscriber : _subscribers) {
            if (subscriber.token == token) subscriber.alive = false;
        }
        if (_raiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raiseDepth;
        const size_t count = _subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            if (!_subscribers[i].alive) continue;
            // Copy so that a handler which unsubscribes itself stays valid while it runs.
            Handler handler = _subscribers[i].handler;
            handler(args...);
        }
        if (--_raiseDepth == 0) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& subscriber : _subscribers) {
            if (subscriber.alive) return true;
        }
        return false;
    }

    void Clear() {
        for (auto& subscriber : _subscribers) subscriber.alive = false;
        if (_raiseDepth == 0) Compact();
    }

private:
    struct Subscriber {
        SubscriptionToken token;
        Handler handler;
        bool alive;
    };

    void Compact() {
        std::erase_if(_subscribers, [](const Subscriber& s) { return !s.alive; });
    }

    std::vector<Subscriber> _subscribers;
    SubscriptionToken _nextToken = 0;
    int _raiseDepth = 0;
};

}  // namespace engine
