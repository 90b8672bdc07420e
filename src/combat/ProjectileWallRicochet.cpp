/*
 * Registers the wall ricochet modifier under ModifierBase and binds its two tuning values to named
 * fields.
 */
#include "combat/ProjectileWallRicochet.h"

void ProjectileWallRicochet::DescribeFields(engine::FieldTable<ProjectileWallRicochet>& f) {
    f.Field("damageMultiplierPerRicochet", &ProjectileWallRicochet::damageMultiplierPerRicochet)
        .Field("maxRicochetCount", &ProjectileWallRicochet::maxRicochetCount);
}

HM_REGISTER_DERIVED(ProjectileWallRicochet, ModifierBase);
