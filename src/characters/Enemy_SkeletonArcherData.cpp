/*
 * Registers Enemy_SkeletonArcherData as a type derived from EnemyCharacterData.
 */
#include "characters/Enemy_SkeletonArcherData.h"

HM_REGISTER_DERIVED(Enemy_SkeletonArcherData, EnemyCharacterData);
