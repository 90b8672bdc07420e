/*
 * Registers the mask type, which holds no fields or behaviour itself.
 */
#include "platform/ui/RectMask.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER(RectMask);

}  // namespace engine
