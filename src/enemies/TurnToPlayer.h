#pragma once

#include "enemies/EnemyAIAction.h"

// Turns until the enemy faces the player.
class TurnToPlayer : public EnemyAIAction {
public:
    engine::TaskStatus OnUpdate() override;
};
