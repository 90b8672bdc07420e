/*
 * Puts the enemy into idle and succeeds in the same update, even with no AI.
 */
#include "enemies/IdleAction.h"

engine::TaskStatus IdleAction::OnUpdate() {
    if (EnemyAIActionsBase* ai = EnemyAI()) ai->Idle();
    return engine::TaskStatus::Success;
}

HM_REGISTER_DERIVED(IdleAction, EnemyAIAction);
