#pragma once

#include "enemies/EnemyAIConditional.h"

// The main weapon can hit the player from here.
class IsWeaponCanReachPlayer : public EnemyAIConditional {
public:
    engine::TaskStatus OnUpdate() override;
};
