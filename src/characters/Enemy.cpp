#include "characters/Enemy.h"

HM_REGISTER_DERIVED(Enemy, Character);
