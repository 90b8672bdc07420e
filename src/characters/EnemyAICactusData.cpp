/*
 * Registers EnemyAICactusData as a type derived from EnemyCharacterData.
 */
#include "characters/EnemyAICactusData.h"

HM_REGISTER_DERIVED(EnemyAICactusData, EnemyCharacterData);
