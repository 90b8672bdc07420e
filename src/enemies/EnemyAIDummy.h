#pragma once

#include "enemies/EnemyAIActionsBase.h"

// A standing target: no behaviour or attack of its own, only the body contact every enemy has.
class EnemyAIDummy : public EnemyAIActionsBase {
protected:
    void Init() override {}
    void UpdateBehaviour() override {}
    void AttackPlayerImplementation() override {}
};
