/*
 * Runs its child once by default: Begin clears the done flag, ChildFinished maps the status
 * through Decorate, and Complete sets the flag that makes CurrentChild answer -1.
 */
#include "platform/behavior/Decorator.h"

namespace engine {

HM_REGISTER_DERIVED(Decorator, ParentTask);

std::string Decorator::ChildCountProblem() const {
    if (_children.size() == 1) return "";
    return "exactly one child task for a decorator (it has " + std::to_string(_children.size()) + ")";
}

void Decorator::Begin() {
    _done = false;
    _result = TaskStatus::Inactive;
}

bool Decorator::ChildFinished(TaskStatus status) {
    Complete(Decorate(status));
    return true;
}

void Decorator::Complete(TaskStatus result) {
    _result = result;
    _done = true;
}

}  // namespace engine
