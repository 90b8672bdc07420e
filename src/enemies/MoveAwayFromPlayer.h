#pragma once

#include "enemies/EnemyAIAction.h"

// Backs away from the player until the main weapon's range is restored or the move-away time is
// over; succeeds at once while the last move-away is still cooling down.
class MoveAwayFromPlayer : public EnemyAIAction {
public:
    engine::TaskStatus OnUpdate() override;
};
