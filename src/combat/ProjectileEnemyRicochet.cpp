/*
 * Registers the enemy ricochet modifier as a ModifierBase and binds its two tuning values to named
 * fields.
 */
#include "combat/ProjectileEnemyRicochet.h"

void ProjectileEnemyRicochet::DescribeFields(engine::FieldTable<ProjectileEnemyRicochet>& f) {
    f.Field("damageMultiplierPerRicochet", &ProjectileEnemyRicochet::damageMultiplierPerRicochet)
        .Field("maxRicochetCount", &ProjectileEnemyRicochet::maxRicochetCount);
}

HM_REGISTER_DERIVED(ProjectileEnemyRicochet, ModifierBase);
