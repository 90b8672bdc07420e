/*
 * Binds the heal factor to its data name and registers the type.
 */
#include "combat/ModifierBloodthirst.h"

void ModifierBloodthirst::DescribeFields(engine::FieldTable<ModifierBloodthirst>& f) {
    f.Field("hpHealAmountPercent", &ModifierBloodthirst::hpHealAmountPercent);
}

HM_REGISTER_DERIVED(ModifierBloodthirst, ModifierBase);
