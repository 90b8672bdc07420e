/*
 * Reports the opposite of IsPlayerFarEnough as a task status; no AI counts as false.
 */
#include "enemies/IsPlayerTooClose.h"

engine::TaskStatus IsPlayerTooClose::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    return StatusOf(ai && !ai->IsPlayerFarEnough());
}

HM_REGISTER_DERIVED(IsPlayerTooClose, EnemyAIConditional);
