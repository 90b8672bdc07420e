#pragma once

#include <vector>

#include "platform/core/Routine.h"

namespace engine {

// Runs the frame routines of every component. Routines are resumed in the order they started.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; the handle stays valid while it is suspended.
    RoutineHandle Start(Routine routine, Component* owner);
    RoutineHandle StartNested(Routine routine, Component* owner, uint64_t parentId);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // Resumes every routine whose wait is over, except end-of-frame waits.
    void Tick();
    void TickEndOfFrame();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        uint64_t parentId;
        bool running = false;
        bool stopped = false;
    };

    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool IsDue(const Routine::promise_type& promise, bool endOfFrame) const;
    void Resume(size_t index);
    void Finish(size_t index);
    void StopEntry(Entry& entry);
    void Compact();

    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
    int _tickDepth = 0;
};

}  // namespace engine
