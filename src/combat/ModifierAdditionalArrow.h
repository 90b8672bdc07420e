#pragma once

#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// One more parallel projectile for every fire direction at `angle` (degrees).
class ModifierAdditionalArrow : public ModifierBase, public IProjectileModifier {
public:
    float angle = 0.0f;
    float damageMultiplier = 1.0f;

    static void DescribeFields(engine::FieldTable<ModifierAdditionalArrow>& f);
};
