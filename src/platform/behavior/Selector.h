#pragma once

#include "platform/behavior/Composite.h"

namespace engine {

// Runs its children in order until one succeeds (success); fails when every child failed.
class Selector : public Composite {
public:
    bool ChildFinished(TaskStatus status) override;
};

}  // namespace engine
