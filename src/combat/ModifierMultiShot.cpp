/*
 * Binds the delay between volleys to its data name and registers the type.
 */
#include "combat/ModifierMultiShot.h"

void ModifierMultiShot::DescribeFields(engine::FieldTable<ModifierMultiShot>& f) {
    f.Field("delayBetweenShots", &ModifierMultiShot::delayBetweenShots);
}

HM_REGISTER_DERIVED(ModifierMultiShot, ModifierBase);
