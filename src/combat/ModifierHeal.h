#pragma once

#include "combat/ModifierBase.h"

// When activated, heals this percentage of the character's max health.
class ModifierHeal : public ModifierBase {
public:
    float healPercent = 40.0f;

    void Activate(Character& character) override;

    static void DescribeFields(engine::FieldTable<ModifierHeal>& f);
};
