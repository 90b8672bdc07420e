#pragma once

#include "enemies/EnemyAIAction.h"

// Stands: the walk animation off.
class IdleAction : public EnemyAIAction {
public:
    engine::TaskStatus OnUpdate() override;
};
