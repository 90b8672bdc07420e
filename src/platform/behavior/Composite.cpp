/*
 * Keeps a step counter and a result for parents with several children. Derived composites move the
 * counter with Advance or end the run with Complete, and CurrentChild turns the step into a child
 * index through ChildAt.
 */
#include "platform/behavior/Composite.h"

#include "platform/core/EnumNames.h"

namespace engine {
namespace {
// The bool exists so that the registration runs during static initialisation.
const bool g_abortTypeNames = EnumNames::Register<AbortType>({{"None", AbortType::None},
                                                              {"Self", AbortType::Self},
                                                              {"LowerPriority", AbortType::LowerPriority},
                                                              {"Both", AbortType::Both}});
}  // namespace

HM_REGISTER_DERIVED(Composite, ParentTask);

void Composite::DescribeFields(FieldTable<Composite>& fields) {
    fields.Field("abortType", &Composite::_abortType);
}

std::string Composite::ChildCountProblem() const {
    return _children.empty() ? "at least one child task for a composite (it has none)" : "";
}

void Composite::Begin() {
    _position = 0;
    _result = TaskStatus::Inactive;
}

int Composite::CurrentChild() const {
    return AtEnd() ? -1 : ChildAt(_position);
}

void Composite::Complete(TaskStatus result) {
    _result = result;
    // Jumping to the end makes CurrentChild answer -1; with three children the position becomes 3.
    _position = childCount();
}

}  // namespace engine
