#pragma once

#include "enemies/EnemyAIConditional.h"

// The player is within the main weapon's range.
class IsPlayerInAttackRange : public EnemyAIConditional {
public:
    engine::TaskStatus OnUpdate() override;
};
