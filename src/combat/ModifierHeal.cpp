#include "combat/ModifierHeal.h"

#include <cmath>

#include "characters/Character.h"

void ModifierHeal::DescribeFields(engine::FieldTable<ModifierHeal>& f) {
    f.Field("healPercent", &ModifierHeal::healPercent);
}

void ModifierHeal::Activate(Character& character) {
    // Nearest integer, halves to even (the default rounding mode).
    character.Heal(static_cast<int>(std::lrint(healPercent / 100.0 * character.MaxHealth())));
}

HM_REGISTER_DERIVED(ModifierHeal, ModifierBase);
