/*
 * Registers Action with the type registry as derived from Task.
 */
#include "platform/behavior/Action.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER_DERIVED(Action, Task);

}  // namespace engine
