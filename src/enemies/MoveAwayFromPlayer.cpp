#include "enemies/MoveAwayFromPlayer.h"

// A move in progress is tested before CanMoveAway, so the retreat is started once and then only
// watched until it ends.
engine::TaskStatus MoveAwayFromPlayer::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    if (!ai) return engine::TaskStatus::Failure;
    if (ai->IsMovingAway()) return engine::TaskStatus::Running;
    if (!ai->CanMoveAway()) return engine::TaskStatus::Success;
    ai->MoveAwayFromPlayer();
    return engine::TaskStatus::Running;
}

HM_REGISTER_DERIVED(MoveAwayFromPlayer, EnemyAIAction);
