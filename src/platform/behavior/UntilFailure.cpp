/*
 * Completes with success on the child's failure; other results return false and leave the
 * decorator uncompleted.
 */
#include "platform/behavior/UntilFailure.h"

namespace engine {

HM_REGISTER_DERIVED(UntilFailure, Decorator);

bool UntilFailure::ChildFinished(TaskStatus status) {
    if (status != TaskStatus::Failure) return false;
    Complete(TaskStatus::Success);
    return true;
}

}  // namespace engine
