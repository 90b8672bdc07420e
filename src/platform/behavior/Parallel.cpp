/*
 * Tallies child successes until they match the child count, or settles on Failure at the first
 * failing child.
 */
#include "platform/behavior/Parallel.h"

namespace engine {

HM_REGISTER_DERIVED(Parallel, Composite);

void Parallel::Begin() {
    Composite::Begin();
    _succeeded = 0;
    _done = false;
}

bool Parallel::ChildFinished(TaskStatus status) {
    if (status == TaskStatus::Failure) {
        _done = true;
        _result = TaskStatus::Failure;
        return false;
    }
    // Relies on the runner reporting each child once per round.
    if (++_succeeded == childCount()) {
        _done = true;
        _result = TaskStatus::Success;
    }
    return true;
}

}  // namespace engine
