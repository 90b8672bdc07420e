#pragma once

#include "platform/behavior/Task.h"

namespace engine {

// Base of tasks that test something and answer Success or Failure. Conditional aborts re-run
// them to see whether their answer changed, so their steps should have no side effects.
class Conditional : public Task {
protected:
    Conditional() = default;
};

}  // namespace engine
