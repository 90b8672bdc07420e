/*
 * Swaps Success and Failure and passes other statuses through, so a running child still reads as
 * running.
 */
#include "platform/behavior/Inverter.h"

namespace engine {

HM_REGISTER_DERIVED(Inverter, Decorator);

TaskStatus Inverter::Decorate(TaskStatus childStatus) const {
    if (childStatus == TaskStatus::Success) return TaskStatus::Failure;
    if (childStatus == TaskStatus::Failure) return TaskStatus::Success;
    return childStatus;
}

}  // namespace engine
