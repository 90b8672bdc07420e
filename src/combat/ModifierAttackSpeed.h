/*
 * Supplies a weapon with an authored attack speed value.
 */
#pragma once

#include "combat/IAttackSpeedModifier.h"
#include "combat/ModifierBase.h"

// Changes the weapon's cooldown factor.
class ModifierAttackSpeed : public ModifierBase, public IAttackSpeedModifier {
public:
    // At 1.25 this adds 1 - 1.25 = -0.25 to the cooldown factor.
    float attackSpeedMultiplier = 1.0f;

    float AttackSpeedModifier() const override { return attackSpeedMultiplier; }

    static void DescribeFields(engine::FieldTable<ModifierAttackSpeed>& f);
};
