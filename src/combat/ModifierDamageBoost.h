#pragma once

#include "combat/IBaseDamageModifier.h"
#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// Multiplies a projectile's damage when it is set up.
class ModifierDamageBoost : public ModifierBase, public IProjectileModifier, public IBaseDamageModifier {
public:
    float baseDamageMultiplier = 1.0f;

    float BaseDamageModifier() const override { return baseDamageMultiplier; }

    static void DescribeFields(engine::FieldTable<ModifierDamageBoost>& f);
};
