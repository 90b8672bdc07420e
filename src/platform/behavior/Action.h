#pragma once

#include "platform/behavior/Task.h"

namespace engine {

// Base of tasks that do something to the world (walk, turn, fire). Register subclasses with
// HM_REGISTER_DERIVED(MyAction, Action) or with their own registered base.
class Action : public Task {
protected:
    Action() = default;
};

}  // namespace engine
