/*
 * Registers the dummy type, whose own hooks are all empty.
 */
#include "enemies/EnemyAIDummy.h"

HM_REGISTER_DERIVED(EnemyAIDummy, EnemyAIActionsBase);
