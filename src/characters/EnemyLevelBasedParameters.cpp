/*
 * Registers the enemy reward and health record, naming no base type.
 */
#include "characters/EnemyLevelBasedParameters.h"

HM_REGISTER(EnemyLevelBasedParameters);
