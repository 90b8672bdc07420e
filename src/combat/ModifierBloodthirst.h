#pragma once

#include "combat/ModifierBase.h"

// A kill heals the owner by this factor (not a percentage) of its max health. Only the first one counts.
class ModifierBloodthirst : public ModifierBase {
public:
    float hpHealAmountPercent = 1.5f;

    static void DescribeFields(engine::FieldTable<ModifierBloodthirst>& f);
};
