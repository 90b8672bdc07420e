#pragma once

#include "enemies/EnemyAIConditional.h"

// The enemy's weapon at `weaponIndex` is not cooling down.
class IsWeaponReady : public EnemyAIConditional {
public:
    static void DescribeFields(engine::FieldTable<IsWeaponReady>& f);
    engine::TaskStatus OnUpdate() override;

    int weaponIndex = 0;
};
