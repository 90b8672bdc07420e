#pragma once

#include "platform/behavior/Decorator.h"

namespace engine {

// Fails whatever its child's result.
class ReturnFailure : public Decorator {
public:
    bool MapsResultOnly() const override { return true; }
    TaskStatus Decorate(TaskStatus childStatus) const override;
};

}  // namespace engine
