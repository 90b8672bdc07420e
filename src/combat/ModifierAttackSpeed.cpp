/*
 * Binds the attack speed multiplier to its data name and registers the type.
 */
#include "combat/ModifierAttackSpeed.h"

void ModifierAttackSpeed::DescribeFields(engine::FieldTable<ModifierAttackSpeed>& f) {
    f.Field("attackSpeedMultiplier", &ModifierAttackSpeed::attackSpeedMultiplier);
}

HM_REGISTER_DERIVED(ModifierAttackSpeed, ModifierBase);
