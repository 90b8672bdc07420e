#include "characters/PlayerCharacter.h"

HM_REGISTER_DERIVED(PlayerCharacter, Character);
