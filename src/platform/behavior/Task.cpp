/*
 * Registers the Task base type and reaches the owner's object and transform through the tree,
 * giving null while none is set.
 */
#include "platform/behavior/Task.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/BehaviorTree.h"

namespace engine {

HM_REGISTER_AS(Task, "Task", void);

GameObject* Task::gameObject() const {
    return _tree ? _tree->gameObject() : nullptr;
}

Transform* Task::transform() const {
    GameObject* owner = gameObject();
    return owner ? owner->transform() : nullptr;
}

}  // namespace engine
