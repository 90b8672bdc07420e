/*
 * Asks the AI for one turning step per update and stays Running until its angle to the player
 * counts as zero.
 */
#include "enemies/TurnToPlayer.h"

engine::TaskStatus TurnToPlayer::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    if (!ai) return engine::TaskStatus::Failure;
    if (ai->IsAngleToPlayerZero()) return engine::TaskStatus::Success;
    ai->TurnToPlayer();
    return engine::TaskStatus::Running;
}

HM_REGISTER_DERIVED(TurnToPlayer, EnemyAIAction);
