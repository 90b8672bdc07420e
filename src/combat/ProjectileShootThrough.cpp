/*
 * Registers the shoot-through modifier under ModifierBase and binds its damage factor to a named
 * field.
 */
#include "combat/ProjectileShootThrough.h"

void ProjectileShootThrough::DescribeFields(engine::FieldTable<ProjectileShootThrough>& f) {
    f.Field("damageMultiplier", &ProjectileShootThrough::damageMultiplier);
}

HM_REGISTER_DERIVED(ProjectileShootThrough, ModifierBase);
