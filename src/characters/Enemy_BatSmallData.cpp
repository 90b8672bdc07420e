/*
 * Registers the small bat under Enemy_BatData, not directly under EnemyCharacterData.
 */
#include "characters/Enemy_BatSmallData.h"

HM_REGISTER_DERIVED(Enemy_BatSmallData, Enemy_BatData);
