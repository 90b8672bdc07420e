/*
 * Completes with success on the child's success; other results return false and leave the
 * decorator uncompleted.
 */
#include "platform/behavior/UntilSuccess.h"

namespace engine {

HM_REGISTER_DERIVED(UntilSuccess, Decorator);

bool UntilSuccess::ChildFinished(TaskStatus status) {
    if (status != TaskStatus::Success) return false;
    Complete(TaskStatus::Success);
    return true;
}

}  // namespace engine
