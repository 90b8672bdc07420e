/*
 * Registers Enemy_DummyData as a type derived from EnemyCharacterData.
 */
#include "characters/Enemy_DummyData.h"

HM_REGISTER_DERIVED(Enemy_DummyData, EnemyCharacterData);
