/*
 * Registers EnemyAIGhostData as a type derived from EnemyCharacterData.
 */
#include "characters/EnemyAIGhostData.h"

HM_REGISTER_DERIVED(EnemyAIGhostData, EnemyCharacterData);
