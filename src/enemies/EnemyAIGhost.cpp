/*
 * Registers the ghost type, whose own hooks are all empty.
 */
#include "enemies/EnemyAIGhost.h"

HM_REGISTER_DERIVED(EnemyAIGhost, EnemyAIActionsBase);
