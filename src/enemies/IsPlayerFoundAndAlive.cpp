/*
 * Passes the AI's own found-and-alive test on as a task status; no AI counts as false.
 */
#include "enemies/IsPlayerFoundAndAlive.h"

engine::TaskStatus IsPlayerFoundAndAlive::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    return StatusOf(ai && ai->IsPlayerFoundAndAlive());
}

HM_REGISTER_DERIVED(IsPlayerFoundAndAlive, EnemyAIConditional);
