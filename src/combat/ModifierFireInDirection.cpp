/*
 * Binds the fire angles and the damage and attack speed multipliers to their data names and
 * registers the type.
 */
#include "combat/ModifierFireInDirection.h"

void ModifierFireInDirection::DescribeFields(engine::FieldTable<ModifierFireInDirection>& f) {
    f.Field("damageMultiplier", &ModifierFireInDirection::damageMultiplier)
        .Field("attackSpeedMultiplier", &ModifierFireInDirection::attackSpeedMultiplier)
        .Field("angles", &ModifierFireInDirection::angles);
}

HM_REGISTER_DERIVED(ModifierFireInDirection, ModifierBase);
