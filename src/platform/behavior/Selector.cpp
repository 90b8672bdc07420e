/*
 * Tries children in step order until one succeeds, and fails once the last one has failed.
 */
#include "platform/behavior/Selector.h"

namespace engine {

HM_REGISTER_DERIVED(Selector, Composite);

bool Selector::ChildFinished(TaskStatus status) {
    if (status == TaskStatus::Success) {
        Complete(TaskStatus::Success);
        return true;
    }
    Advance();
    if (AtEnd()) Complete(TaskStatus::Failure);
    return true;
}

}  // namespace engine
