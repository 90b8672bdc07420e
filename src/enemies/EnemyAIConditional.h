#pragma once

#include "enemies/EnemyAIActionsBase.h"
#include "platform/behavior/Conditional.h"
#include "platform/core/ObjectRef.h"

// Base of the enemies' tree conditions: they ask the AI class of the tree's owner.
class EnemyAIConditional : public engine::Conditional {
public:
    // The owner's AI class, looked up again when the cached one is gone.
    EnemyAIActionsBase* EnemyAI();

protected:
    EnemyAIConditional() = default;

    // Success when the test holds, failure otherwise (and without an AI class).
    static engine::TaskStatus StatusOf(bool holds) {
        return holds ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }

    engine::ObjectRef<EnemyAIActionsBase> _enemyAIAiBase;
};
