#pragma once

#include "platform/behavior/ParentTask.h"

namespace engine {

// A parent of exactly one child that changes its result or how often it runs. By default the
// child runs once and its result, passed through Decorate, is the decorator's.
class Decorator : public ParentTask {
public:
    std::string ChildCountProblem() const override;
    void Begin() override;
    int CurrentChild() const override { return _done ? -1 : 0; }
    bool ChildFinished(TaskStatus status) override;
    TaskStatus Result() const override { return _result; }
    void ResumeAt(int /*childIndex*/) override { _done = false; }

    // True for decorators that only map their child's result and keep no state, so that a
    // condition under them can be re-evaluated by a conditional abort.
    virtual bool MapsResultOnly() const { return false; }
    virtual TaskStatus Decorate(TaskStatus childStatus) const { return childStatus; }

protected:
    Decorator() = default;
    void Complete(TaskStatus result);

    TaskStatus _result = TaskStatus::Inactive;
    bool _done = false;
};

}  // namespace engine
