#pragma once

#include "enemies/EnemyAIActionsBase.h"

// A drifting body: no attack of its own, it hurts only by touching the player.
class EnemyAIGhost : public EnemyAIActionsBase {
protected:
    void Init() override {}
    void UpdateBehaviour() override {}
    void AttackPlayerImplementation() override {}
};
