/*
 * Registers EnemyAIActionsBase as a type whose base is EnemyAIBase.
 */
#include "enemies/EnemyAIActionsBase.h"

HM_REGISTER_DERIVED(EnemyAIActionsBase, EnemyAIBase);
