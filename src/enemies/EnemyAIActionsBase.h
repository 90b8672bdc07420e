#pragma once

#include "enemies/EnemyAIBase.h"

// The class the behaviour tree's tasks look up on an enemy.
class EnemyAIActionsBase : public EnemyAIBase {
protected:
    EnemyAIActionsBase() = default;
};
