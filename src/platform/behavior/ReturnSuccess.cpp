/*
 * Turns every status except Running into Success, so an unfinished child stays unfinished.
 */
#include "platform/behavior/ReturnSuccess.h"

namespace engine {

HM_REGISTER_DERIVED(ReturnSuccess, Decorator);

TaskStatus ReturnSuccess::Decorate(TaskStatus childStatus) const {
    return childStatus == TaskStatus::Running ? childStatus : TaskStatus::Success;
}

}  // namespace engine
