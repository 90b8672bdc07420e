#pragma once

#include "platform/behavior/Composite.h"

namespace engine {

// Runs its children in order: fails at the first child that fails, succeeds once all succeed.
class Sequence : public Composite {
public:
    bool ChildFinished(TaskStatus status) override;
};

}  // namespace engine
