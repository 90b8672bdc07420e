/*
 * Counts finished child runs and ends on the count or on a failure that matters; otherwise it
 * leaves the decorator open for another run.
 */
#include "platform/behavior/Repeater.h"

namespace engine {

HM_REGISTER_DERIVED(Repeater, Decorator);

void Repeater::DescribeFields(FieldTable<Repeater>& fields) {
    fields.Field("count", &Repeater::count)
        .Field("repeatForever", &Repeater::repeatForever)
        .Field("endOnFailure", &Repeater::endOnFailure);
}

void Repeater::Begin() {
    Decorator::Begin();
    _runs = 0;
}

bool Repeater::ChildFinished(TaskStatus status) {
    ++_runs;
    // Checked before the count, so a failure ends even an endless repeater. Without endOnFailure a
    // failed run counts like any other.
    if (endOnFailure && status == TaskStatus::Failure) {
        Complete(TaskStatus::Failure);
        return true;
    }
    if (!repeatForever && _runs >= count) {
        Complete(status);
        return true;
    }
    // With count 3, runs 1 and 2 get here and wait for the next tick, and run 3 completes above.
    return false;
}

void Repeater::OnAfterDeserialize(LoadContext& context) {
    Decorator::OnAfterDeserialize(context);
    if (!repeatForever && count < 1) {
        LoadContext::Scope scope(context, "count");
        context.Fail("a count of at least 1 (or \"repeatForever\": true)");
    }
}

}  // namespace engine
