#pragma once

#include "enemies/EnemyAIConditional.h"

// The enemy has found the player and the player lives.
class IsPlayerFoundAndAlive : public EnemyAIConditional {
public:
    engine::TaskStatus OnUpdate() override;
};
