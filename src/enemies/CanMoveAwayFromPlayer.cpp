/*
 * Turns the AI's CanMoveAway answer into a task status; no AI counts as no.
 */
#include "enemies/CanMoveAwayFromPlayer.h"

engine::TaskStatus CanMoveAwayFromPlayer::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    return StatusOf(ai && ai->CanMoveAway());
}

HM_REGISTER_DERIVED(CanMoveAwayFromPlayer, EnemyAIConditional);
