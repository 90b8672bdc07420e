#include "characters/Enemy.h"

#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(Enemy, Character);
