/*
 * Binds the damage multiplier to its data name and registers the type.
 */
#include "combat/ModifierDamageBoost.h"

void ModifierDamageBoost::DescribeFields(engine::FieldTable<ModifierDamageBoost>& f) {
    f.Field("baseDamageMultiplier", &ModifierDamageBoost::baseDamageMultiplier);
}

HM_REGISTER_DERIVED(ModifierDamageBoost, ModifierBase);
