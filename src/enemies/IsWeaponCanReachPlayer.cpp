/*
 * Passes the AI's CanWeaponReachPlayer test on as a task status; no AI counts as false.
 */
#include "enemies/IsWeaponCanReachPlayer.h"

engine::TaskStatus IsWeaponCanReachPlayer::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    return StatusOf(ai && ai->CanWeaponReachPlayer());
}

HM_REGISTER_DERIVED(IsWeaponCanReachPlayer, EnemyAIConditional);
