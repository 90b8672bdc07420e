#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/Task.h"

namespace engine {

// A task with children, listed in "children". The tree runs the children; a parent only says
// which child is next and what a child's result means for it:
//   Begin()              the parent starts a run
//   CurrentChild()       the child to run now, or -1 once the parent has its result
//   ChildFinished(s)     the current child ended with s; false ends this tick (the parent reports
//                        Running and goes on next tick, which keeps repeaters from spinning)
//   Result()             the parent's status once CurrentChild() is -1
//   ResumeAt(i)          a conditional abort re-enters the parent at child i
class ParentTask : public Task {
public:
    static void DescribeFields(FieldTable<ParentTask>& fields);

    const std::vector<std::shared_ptr<Task>>& children() const { return _children; }
    void AddChild(std::shared_ptr<Task> child) { _children.push_back(std::move(child)); }

    // What is wrong with the number of children for this kind of parent; empty when nothing is.
    virtual std::string ChildCountProblem() const = 0;
    void OnAfterDeserialize(LoadContext& context) override;

    virtual void Begin() = 0;
    virtual int CurrentChild() const = 0;
    virtual bool ChildFinished(TaskStatus status) = 0;
    virtual TaskStatus Result() const = 0;
    virtual void ResumeAt(int childIndex) = 0;
    // Parallel parents run every child on every tick instead of one after another.
    virtual bool RunsChildrenTogether() const { return false; }

protected:
    ParentTask() = default;
    int childCount() const { return static_cast<int>(_children.size()); }

    std::vector<std::shared_ptr<Task>> _children;
};

}  // namespace engine
