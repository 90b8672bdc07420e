#pragma once

#include "enemies/EnemyAIConditional.h"

// The player is closer than the enemy's safe distance.
class IsPlayerTooClose : public EnemyAIConditional {
public:
    engine::TaskStatus OnUpdate() override;
};
