/*
 * Owns suspended coroutine frames and resumes them when their wait ends. Start runs a routine to
 * its first wait at once; Tick and TickEndOfFrame then walk the entries, ask IsDue and call
 * Resume, which also cleans up when the routine fails, was stopped or is done. Ended entries stay
 * in the vector, marked stopped, until Compact removes them once _tickDepth is back at 0, because
 * the walks and Resume hold indexes into it.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    return StartNested(std::move(routine), owner, 0);
}

// Ids start at 1, so parentId 0 stands for no parent. A routine that ends before its first wait
// still yields a handle, but IsRunning is false for it.
RoutineHandle RoutineScheduler::StartNested(Routine routine, Component* owner, uint64_t parentId) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    uint64_t id = ++_nextId;
    auto& promise = handle.promise();
    promise.scheduler = this;
    promise.owner = owner;
    promise.id = id;
    _entries.push_back(Entry{id, handle, owner, parentId});
    if (owner) owner->_routineCount++;
    ++_tickDepth;
    Resume(_entries.size() - 1);
    --_tickDepth;
    if (_tickDepth == 0) Compact();
    return RoutineHandle{id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    for (auto& entry : _entries) {
        if (entry.id == id && !entry.stopped) return &entry;
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (const auto& entry : _entries) {
        if (entry.id == id && !entry.stopped) return &entry;
    }
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle && Find(handle.id) != nullptr; }

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* entry = Find(handle.id)) StopEntry(*entry);
    if (_tickDepth == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    // _routineCount tracks the owner's live entries, so an owner without any skips the scan.
    if (!owner || owner->_routineCount == 0) return;
    for (auto& entry : _entries) {
        if (entry.owner == owner && !entry.stopped) StopEntry(entry);
    }
    if (_tickDepth == 0) Compact();
}

void RoutineScheduler::StopEntry(Entry& entry) {
    // Marked first, so the recursion below passes over it and a later Stop finds nothing to do.
    entry.stopped = true;
    if (entry.owner) entry.owner->_routineCount--;
    // A routine that stops itself (or its owner) keeps its frame until it suspends.
    if (!entry.running && entry.handle) {
        auto handle = std::exchange(entry.handle, nullptr);
        handle.destroy();
    }
    // Nested routines end with their parent.
    for (auto& other : _entries) {
        if (other.parentId == entry.id && !other.stopped) StopEntry(other);
    }
}

// The end-of-frame pass looks only at the kind of wait; in the normal pass earliestFrame holds a
// routine back even when its time has come.
bool RoutineScheduler::IsDue(const Routine::promise_type& promise, bool endOfFrame) const {
    if (endOfFrame) return promise.wait == RoutineWait::EndOfFrame;
    if (Time::frameCount < promise.earliestFrame) return false;
    switch (promise.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: return true;
        case RoutineWait::GameSeconds: return Time::timeAsDouble >= promise.wakeTime;
        case RoutineWait::RealSeconds: return Time::unscaledTimeAsDouble >= promise.wakeTime;
        case RoutineWait::Until: return promise.predicate && promise.predicate();
        case RoutineWait::EndOfFrame:
        // A nested wait is never due here: Finish resumes the parent when the child ends.
        case RoutineWait::Nested: return false;
    }
    return false;
}

void RoutineScheduler::Resume(size_t index) {
    // A copy of the handle, and a promise that lives in the coroutine frame, stay valid if the
    // routine starts others and _entries reallocates.
    Routine::Handle handle = _entries[index].handle;
    auto& promise = handle.promise();
    // Cleared before resuming, so that a wait set by the body is not overwritten.
    promise.wait = RoutineWait::None;
    promise.predicate = nullptr;
    _entries[index].running = true;
    handle.resume();
    // The vector may have grown while the routine ran.
    Entry& entry = _entries[index];
    entry.running = false;
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException("unknown exception in a routine");
        }
        // The promise sits inside the frame that StopEntry destroys, so it is cleared first.
        promise.failure = nullptr;
        if (!entry.stopped) StopEntry(entry);
    }
    // A stop during the run left the frame alive; now that control is back, it can be destroyed.
    if (entry.stopped) {
        if (entry.handle) std::exchange(entry.handle, nullptr).destroy();
        return;
    }
    if (handle.done()) Finish(index);
}

void RoutineScheduler::Finish(size_t index) {
    Entry& entry = _entries[index];
    uint64_t id = entry.id;
    uint64_t parentId = entry.parentId;
    entry.stopped = true;
    if (entry.owner) entry.owner->_routineCount--;
    std::exchange(entry.handle, nullptr).destroy();
    // With a parent, the search below lets it go on at once, without waiting for the next Tick.
    if (parentId == 0) return;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& parent = _entries[i];
        if (parent.id != parentId || parent.stopped || !parent.handle) continue;
        auto& promise = parent.handle.promise();
        // A parent still inside its own resume is left alone, since resuming a running coroutine
        // is undefined.
        if (promise.wait == RoutineWait::Nested && promise.waitingFor == id && !parent.running) Resume(i);
        break;
    }
}

void RoutineScheduler::Tick() {
    ++_tickDepth;
    // Routines started during this pass wait for the next one.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped || entry.running || !entry.handle) continue;
        if (IsDue(entry.handle.promise(), false)) Resume(i);
    }
    --_tickDepth;
    if (_tickDepth == 0) Compact();
}

void RoutineScheduler::TickEndOfFrame() {
    ++_tickDepth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped || entry.running || !entry.handle) continue;
        if (IsDue(entry.handle.promise(), true)) Resume(i);
    }
    --_tickDepth;
    if (_tickDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const Entry& entry) { return entry.stopped && !entry.running && !entry.handle; });
}

void RoutineScheduler::Clear() {
    // Keeps a Stop called from a destructor in a dying frame from compacting the vector under this
    // loop.
    ++_tickDepth;
    for (auto& entry : _entries) {
        if (entry.stopped) continue;
        // Owners may already be gone when the engine shuts down.
        entry.owner = nullptr;
        StopEntry(entry);
    }
    --_tickDepth;
    _entries.clear();
}

}  // namespace engine
