#include "characters/PlayerCharacter.h"

#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(PlayerCharacter, Character);
