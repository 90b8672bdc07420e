/*
 * Binds the headshot chance curve to its data name and registers the type.
 */
#include "combat/ModifierHeadShot.h"

void ModifierHeadShot::DescribeFields(engine::FieldTable<ModifierHeadShot>& f) {
    f.Field("chanceFunction", &ModifierHeadShot::chanceFunction);
}

HM_REGISTER_DERIVED(ModifierHeadShot, ModifierBase);
