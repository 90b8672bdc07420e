#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionToken = uint64_t;

// A multicast event: subscribers are called in the order they subscribed. A subscriber
// removed while the event is being raised is not called afterwards; one added during a raise
// is first called on the next raise. A handler may destroy the event itself (say, by destroying
// the object that owns it at once): the raise then stops without touching it again.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copies take the subscribers, never a raise in progress.
    Event(const Event& other) : _subscribers(other._subscribers), _nextToken(other._nextToken) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            _subscribers = other._subscribers;
            _nextToken = other._nextToken;
            if (_raiseDepth == 0) Compact();
        }
        return *this;
    }
    ~Event() {
        for (RaiseGuard* guard = _raises; guard; guard = guard->outer) guard->eventDestroyed = true;
    }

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
        RaiseScope scope(*this);
        const size_t count = _subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            if (!_subscribers[i].alive) continue;
            // Copy so that a handler which unsubscribes itself stays valid while it runs.
            Handler handler = _subscribers[i].handler;
            handler(args...);
            if (scope.guard.eventDestroyed) return;
        }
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
    // One per raise in progress, on the raising call's stack, so the destructor can tell them.
    struct RaiseGuard {
        RaiseGuard* outer = nullptr;
        bool eventDestroyed = false;
    };

    // Marks a raise in progress until it ends, also by a handler's exception.
    struct RaiseScope {
        explicit RaiseScope(Event& raised) : event(raised), guard{raised._raises} {
            event._raises = &guard;
            ++event._raiseDepth;
        }
        ~RaiseScope() {
            if (guard.eventDestroyed) return;
            event._raises = guard.outer;
            if (--event._raiseDepth == 0) event.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

        Event& event;
        RaiseGuard guard;
    };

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
    RaiseGuard* _raises = nullptr;
};

}  // namespace engine
