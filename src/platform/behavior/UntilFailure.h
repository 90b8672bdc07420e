#pragma once

#include "platform/behavior/Decorator.h"

namespace engine {

// Runs its child again, one run per tick, until the child fails; then succeeds.
class UntilFailure : public Decorator {
public:
    bool ChildFinished(TaskStatus status) override;
};

}  // namespace engine
