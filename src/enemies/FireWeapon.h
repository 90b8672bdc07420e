#pragma once

#include "enemies/EnemyAIRoutineAction.h"

// Fires the weapon at `weaponIndex` once and succeeds when its fire animation is over, or at
// once when the weapon cannot fire or is cooling down.
class FireWeapon : public EnemyAIRoutineAction {
public:
    static void DescribeFields(engine::FieldTable<FireWeapon>& f);

    int weaponIndex = 0;
    bool targetPlayer = false;

protected:
    engine::Routine ActionRoutine() override;
};
