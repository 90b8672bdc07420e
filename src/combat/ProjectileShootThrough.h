#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// The projectile flies on through characters. Only the first one counts.
class ProjectileShootThrough : public ModifierBase, public IProjectileModifier {
public:
    float damageMultiplier = 1.0f;

    static void DescribeFields(engine::FieldTable<ProjectileShootThrough>& f);
};
