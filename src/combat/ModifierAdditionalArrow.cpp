/*
 * Binds the arrow's angle and damage multiplier to their data names and registers the type.
 */
#include "combat/ModifierAdditionalArrow.h"

void ModifierAdditionalArrow::DescribeFields(engine::FieldTable<ModifierAdditionalArrow>& f) {
    f.Field("angle", &ModifierAdditionalArrow::angle)
        .Field("damageMultiplier", &ModifierAdditionalArrow::damageMultiplier);
}

HM_REGISTER_DERIVED(ModifierAdditionalArrow, ModifierBase);
