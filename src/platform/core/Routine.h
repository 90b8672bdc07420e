#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/RoutineFramePool.h"

namespace engine {

class Component;
class RoutineScheduler;

// Names one running routine; empty (false) when there is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Nested };

// A frame routine: a coroutine member function returning Routine and awaiting the waits below.
// It does nothing until given to Component::StartRoutine, which runs it to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        uint64_t id = 0;
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0.0;
        int earliestFrame = 0;
        uint64_t waitingFor = 0;
        std::function<bool()> predicate;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Frames come from the routine frame pool: a steady game starts routines without the heap.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { RoutineFramePool::Release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, nullptr); }
    bool valid() const { return static_cast<bool>(_handle); }

private:
    Handle _handle = nullptr;
};

// `co_await OtherRoutine();` runs it as part of this routine and goes on when it ends.
struct NestedRoutine {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};
inline NestedRoutine operator co_await(Routine&& routine) {
    return NestedRoutine{std::move(routine)};
}

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed; stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
