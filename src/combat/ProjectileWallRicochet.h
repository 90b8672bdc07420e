/*
 * Holds a damage factor and a count for wall ricochets; the default factor of 1 leaves damage
 * unchanged.
 */
#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// The projectile bounces off walls.
class ProjectileWallRicochet : public ModifierBase, public IProjectileModifier {
public:
    float damageMultiplierPerRicochet = 1.0f;
    int maxRicochetCount = 3;

    static void DescribeFields(engine::FieldTable<ProjectileWallRicochet>& f);
};
