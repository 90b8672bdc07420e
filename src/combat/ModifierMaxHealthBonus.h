#pragma once

#include "combat/ModifierBase.h"

// When activated, raises the character's max health and heals the same amount.
class ModifierMaxHealthBonus : public ModifierBase {
public:
    int healthAmount = 100;

    void Activate(Character& character) override;

    static void DescribeFields(engine::FieldTable<ModifierMaxHealthBonus>& f);
};
