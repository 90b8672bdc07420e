/*
 * Binds the bonus amount to its data name and, on activation, passes it to the character as a flat
 * number, not a percentage.
 */
#include "combat/ModifierMaxHealthBonus.h"

#include "characters/Character.h"

void ModifierMaxHealthBonus::DescribeFields(engine::FieldTable<ModifierMaxHealthBonus>& f) {
    f.Field("healthAmount", &ModifierMaxHealthBonus::healthAmount);
}

void ModifierMaxHealthBonus::Activate(Character& character) {
    character.IncreaseMaxHealth(healthAmount);
}

HM_REGISTER_DERIVED(ModifierMaxHealthBonus, ModifierBase);
