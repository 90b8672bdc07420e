#pragma once

#include "platform/behavior/Decorator.h"

namespace engine {

// Succeeds whatever its child's result.
class ReturnSuccess : public Decorator {
public:
    bool MapsResultOnly() const override { return true; }
    TaskStatus Decorate(TaskStatus childStatus) const override;
};

}  // namespace engine
