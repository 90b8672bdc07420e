/*
 * Exposes an entry's prefab and weight as named data fields.
 */
#include "enemies/EnemyChance.h"

#include "platform/assets/Prefab.h"

void EnemyChance::DescribeFields(engine::FieldTable<EnemyChance>& f) {
    f.Field("enemy", &EnemyChance::enemy).Field("Chance", &EnemyChance::Chance);
}

HM_REGISTER(EnemyChance);
