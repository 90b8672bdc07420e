/*
 * Registers the small bat as an EnemyAIBat, with no behaviour added.
 */
#include "enemies/EnemyAIBatSmall.h"

HM_REGISTER_DERIVED(EnemyAIBatSmall, EnemyAIBat);
