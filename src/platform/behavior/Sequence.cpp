/*
 * Passes each child result to its Composite base: failure completes the sequence at once, anything
 * else advances it.
 */
#include "platform/behavior/Sequence.h"

namespace engine {

HM_REGISTER_DERIVED(Sequence, Composite);

bool Sequence::ChildFinished(TaskStatus status) {
    if (status == TaskStatus::Failure) {
        Complete(TaskStatus::Failure);
        return true;
    }
    Advance();
    if (AtEnd()) Complete(TaskStatus::Success);
    return true;
}

}  // namespace engine
