/*
 * Exposes the link from a spawn point to its zone as a data field.
 */
#include "enemies/EnemySpawnPoint.h"

#include "enemies/EnemyTriggerZone.h"

void EnemySpawnPoint::DescribeFields(engine::FieldTable<EnemySpawnPoint>& f) {
    f.Field("_triggerZone", &EnemySpawnPoint::_triggerZone);
}

HM_REGISTER_DERIVED(EnemySpawnPoint, engine::Component);
