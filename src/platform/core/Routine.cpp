/*
 * Turns each co_await into wait data on the routine's promise: the kind of wait plus the time,
 * frame, predicate or child id it needs. Nothing here resumes a suspended routine; that is left to
 * the scheduler. The clocks are read at the moment of suspension, so delays count from there.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace engine {

bool NestedRoutine::await_suspend(Routine::Handle parent) {
    auto& promise = parent.promise();
    RoutineHandle started = promise.scheduler->StartNested(std::move(child), promise.owner, promise.id);
    // The child may have stopped this routine: then it suspends here for good and the scheduler drops it.
    if (!promise.scheduler->IsRunning(RoutineHandle{promise.id})) return true;
    if (!promise.scheduler->IsRunning(started)) return false;  // it finished at once: go straight on
    // Recorded only once the child is known to be still running, so a child that has already ended
    // leaves no wait behind.
    promise.wait = RoutineWait::Nested;
    promise.waitingFor = started.id;
    return true;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::NextFrame;
    promise.earliestFrame = Time::frameCount + 1;
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::GameSeconds;
    promise.wakeTime = Time::timeAsDouble + seconds;
    // Even a wait of zero seconds lasts until the next frame: begun in frame 100, it cannot end
    // before 101.
    promise.earliestFrame = Time::frameCount + 1;
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::RealSeconds;
    promise.wakeTime = Time::unscaledTimeAsDouble + seconds;
    promise.earliestFrame = Time::frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::Until;
    // await_ready has already tested the predicate and found it false, so the next check can wait
    // a frame.
    promise.predicate = std::move(predicate);
    promise.earliestFrame = Time::frameCount + 1;
}

void EndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = RoutineWait::EndOfFrame;
    // No + 1 here, unlike the other waits, so the routine can resume within the current frame.
    promise.earliestFrame = Time::frameCount;
}

}  // namespace engine
