#pragma once

#include "enemies/EnemyAIConditional.h"

// A new move-away is allowed (the last one's cooldown is over).
class CanMoveAwayFromPlayer : public EnemyAIConditional {
public:
    engine::TaskStatus OnUpdate() override;
};
