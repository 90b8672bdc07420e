/*
 * Registers Conditional as derived from Task; concrete conditions supply the test.
 */
#include "platform/behavior/Conditional.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER_DERIVED(Conditional, Task);

}  // namespace engine
