/*
 * Turns every status except Running into Failure, so an unfinished child stays unfinished.
 */
#include "platform/behavior/ReturnFailure.h"

namespace engine {

HM_REGISTER_DERIVED(ReturnFailure, Decorator);

TaskStatus ReturnFailure::Decorate(TaskStatus childStatus) const {
    return childStatus == TaskStatus::Running ? childStatus : TaskStatus::Failure;
}

}  // namespace engine
