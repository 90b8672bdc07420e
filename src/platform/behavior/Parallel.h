#pragma once

#include "platform/behavior/Composite.h"

namespace engine {

// Runs all its children on every tick: fails as soon as one fails (the others are interrupted),
// succeeds once every child has succeeded.
class Parallel : public Composite {
public:
    void Begin() override;
    int CurrentChild() const override { return _done ? -1 : 0; }
    bool ChildFinished(TaskStatus status) override;
    void ResumeAt(int /*childIndex*/) override { Begin(); }
    bool RunsChildrenTogether() const override { return true; }

private:
    int _succeeded = 0;
    bool _done = false;
};

}  // namespace engine
