#pragma once

#include <vector>

#include "combat/IAttackSpeedModifier.h"
#include "combat/IProjectileModifier.h"
#include "combat/ModifierBase.h"

// One fire direction per angle (degrees from the weapon's forward about the vertical axis).
class ModifierFireInDirection : public ModifierBase, public IProjectileModifier, public IAttackSpeedModifier {
public:
    float damageMultiplier = 1.0f;
    float attackSpeedMultiplier = 1.0f;
    std::vector<float> angles;

    float AttackSpeedModifier() const override { return attackSpeedMultiplier; }

    static void DescribeFields(engine::FieldTable<ModifierFireInDirection>& f);
};
