#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// After a character hit the projectile flies on to the nearest other enemy. Only the first one counts.
class ProjectileEnemyRicochet : public ModifierBase, public IProjectileModifier {
public:
    float damageMultiplierPerRicochet = 1.0f;
    int maxRicochetCount = 3;

    static void DescribeFields(engine::FieldTable<ProjectileEnemyRicochet>& f);
};
