/*
 * Names the five values the bat adds and registers its type under EnemyCharacterData, which
 * describes the shared ones itself.
 */
#include "characters/Enemy_BatData.h"

void Enemy_BatData::DescribeFields(engine::FieldTable<Enemy_BatData>& f) {
    f.Field("walkSpeedAfterAttack", &Enemy_BatData::walkSpeedAfterAttack)
        .Field("walkSpeedAfterAttackDuration", &Enemy_BatData::walkSpeedAfterAttackDuration)
        .Field("changeYDuration", &Enemy_BatData::changeYDuration)
        .Field("flyModelY", &Enemy_BatData::flyModelY)
        .Field("walkModelY", &Enemy_BatData::walkModelY);
}

HM_REGISTER_DERIVED(Enemy_BatData, EnemyCharacterData);
