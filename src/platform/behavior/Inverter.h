#pragma once

#include "platform/behavior/Decorator.h"

namespace engine {

// Success for a child's failure and failure for its success.
class Inverter : public Decorator {
public:
    bool MapsResultOnly() const override { return true; }
    TaskStatus Decorate(TaskStatus childStatus) const override;
};

}  // namespace engine
