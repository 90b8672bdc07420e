/*
 * Registers the critical hit modifier under ModifierBase and binds its damage factor and chance to
 * named fields.
 */
#include "combat/ProjectileModifierCriticalHits.h"

void ProjectileModifierCriticalHits::DescribeFields(engine::FieldTable<ProjectileModifierCriticalHits>& f) {
    f.Field("criticalDamageMultiplier", &ProjectileModifierCriticalHits::criticalDamageMultiplier)
        .Field("chance", &ProjectileModifierCriticalHits::chance);
}

HM_REGISTER_DERIVED(ProjectileModifierCriticalHits, ModifierBase);
