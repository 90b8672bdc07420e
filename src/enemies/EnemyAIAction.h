#pragma once

#include "enemies/EnemyAIActionsBase.h"
#include "platform/behavior/Action.h"
#include "platform/core/ObjectRef.h"

// Base of the enemies' tree actions: they act through the AI class of the tree's owner.
class EnemyAIAction : public engine::Action {
public:
    // The owner's AI class, looked up again when the cached one is gone.
    EnemyAIActionsBase* EnemyAI();

protected:
    EnemyAIAction() = default;

    engine::ObjectRef<EnemyAIActionsBase> _enemyAIAiBase;
};
