/*
 * Walks the enemy one step a frame, testing range and time before each step, and fails at once
 * without an AI or a player.
 */
#include "enemies/MoveToPlayer.h"

#include "platform/core/Time.h"

void MoveToPlayer::DescribeFields(engine::FieldTable<MoveToPlayer>& f) {
    f.Field("maxMoveTime", &MoveToPlayer::maxMoveTime);
}

engine::Routine MoveToPlayer::ActionRoutine() {
    EnemyAIActionsBase* ai = EnemyAI();
    if (!ai || !ai->PlayerCharacter()) {
        ReturnStatus(engine::TaskStatus::Failure);
        co_return;
    }
    float timeLeft = maxMoveTime;
    for (;;) {
        // Range is tested before time, so arriving on the last frame still counts as success.
        if (ai->IsPlayerInAttackRange()) {
            ReturnStatus(engine::TaskStatus::Success);
            co_return;
        }
        // Zero or a negative limit means no limit. With 2.0 and frames of 0.5 s, the fourth pass
        // brings `timeLeft` to 0 and fails after three steps.
        if (maxMoveTime > 0.0f) {
            timeLeft -= engine::Time::deltaTime;
            if (timeLeft <= 0.0f) {
                // Out of time: the tree moves on to its next choice.
                ReturnStatus(engine::TaskStatus::Failure);
                co_return;
            }
        }
        ai->MoveToPlayer();
        co_await engine::NextFrame{};
    }
}

HM_REGISTER_DERIVED(MoveToPlayer, EnemyAIRoutineAction);
