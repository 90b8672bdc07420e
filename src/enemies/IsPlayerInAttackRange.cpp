/*
 * Passes the AI's attack-range test on as a task status; no AI counts as false.
 */
#include "enemies/IsPlayerInAttackRange.h"

engine::TaskStatus IsPlayerInAttackRange::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    return StatusOf(ai && ai->IsPlayerInAttackRange());
}

HM_REGISTER_DERIVED(IsPlayerInAttackRange, EnemyAIConditional);
