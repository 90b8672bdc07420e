/*
 * Reads a parent's children and checks them after loading, first for null entries and then for
 * their number.
 */
#include "platform/behavior/ParentTask.h"

namespace engine {

HM_REGISTER_DERIVED(ParentTask, Task);

void ParentTask::DescribeFields(FieldTable<ParentTask>& fields) {
    fields.Field("children", &ParentTask::_children);
}

void ParentTask::OnAfterDeserialize(LoadContext& context) {
    LoadContext::Scope scope(context, "children");
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]) continue;
        LoadContext::Scope index(context, i);
        context.Fail("a task, not null");
    }
    // Null entries count as children here, so a decorator holding one null fails for the null, not
    // the number.
    if (std::string problem = ChildCountProblem(); !problem.empty()) context.Fail(problem);
}

}  // namespace engine
