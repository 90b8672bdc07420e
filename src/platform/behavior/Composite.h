#pragma once

#include "platform/behavior/AbortType.h"
#include "platform/behavior/ParentTask.h"

namespace engine {

// A parent of one or more children that runs them one after another (Parallel excepted), with an
// optional conditional abort ("abortType": "None" | "Self" | "LowerPriority" | "Both"). The
// conditions it watches are its own children that are Conditionals, alone or under an Inverter,
// ReturnSuccess or ReturnFailure.
class Composite : public ParentTask {
public:
    static void DescribeFields(FieldTable<Composite>& fields);

    AbortType abortType() const { return _abortType; }
    void SetAbortType(AbortType type) { _abortType = type; }

    std::string ChildCountProblem() const override;
    void Begin() override;
    int CurrentChild() const override;
    TaskStatus Result() const override { return _result; }
    void ResumeAt(int childIndex) override { _position = PositionOf(childIndex); }

protected:
    Composite() = default;

    // The child at a step of this run; RandomSelector shuffles the order.
    virtual int ChildAt(int position) const { return position; }
    virtual int PositionOf(int childIndex) const { return childIndex; }
    void Advance() { ++_position; }
    bool AtEnd() const { return _position >= childCount(); }
    void Complete(TaskStatus result);

    int _position = 0;
    TaskStatus _result = TaskStatus::Inactive;

private:
    AbortType _abortType = AbortType::None;
};

}  // namespace engine
