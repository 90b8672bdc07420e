#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// Together they give a projectile's critical roll: the chances add, and so do the factors' excess over 1.
class ProjectileModifierCriticalHits : public ModifierBase, public IProjectileModifier {
public:
    float criticalDamageMultiplier = 2.0f;
    float chance = 0.15f;

    static void DescribeFields(engine::FieldTable<ProjectileModifierCriticalHits>& f);
};
