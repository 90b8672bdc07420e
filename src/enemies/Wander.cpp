/*
 * Runs a walk phase and then an idle phase in one routine, both with times drawn from the AI at
 * the start. PickPoint and MayWander are the hooks by which a derived task changes the goal and
 * the early end.
 */
#include "enemies/Wander.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "util/DVector3.h"

engine::Vector3 Wander::PickPoint(EnemyAIActionsBase& ai, float /*walkTime*/) {
    return ai.PickRandomWanderPosition();
}

bool Wander::MayWander(EnemyAIActionsBase& ai) {
    return !(ai.StopWanderingWhenPlayerFound() && ai.IsPlayerFound());
}

engine::Routine Wander::ActionRoutine() {
    EnemyAIActionsBase* ai = EnemyAI();
    if (!ai) {
        ReturnStatus(engine::TaskStatus::Failure);
        co_return;
    }
    float pause = ai->GetRandomWalkAroundPauseTime();
    float walk = ai->GetRandomWalkAroundTime();
    // Picked once, so the enemy keeps one goal for the whole walk.
    _target = PickPoint(*ai, walk);
    while (walk > 0.0f && MayWander(*ai)) {
        walk -= engine::Time::deltaTime;
        ai->MoveTo(_target);
        if (DVector3::Distance(ai->transform()->position(), _target) < ai->MinDistanceToAnyPoint()) {
            // Arriving early moves the unused walk time to the pause: with 1.0 s of walk left, a
            // pause of 2.0 s becomes 3.0 s.
            pause += walk;
            break;
        }
        co_await engine::NextFrame{};
    }
    for (;;) {
        if (pause <= 0.0f || !MayWander(*ai)) {
            ReturnStatus(engine::TaskStatus::Success);
            co_return;
        }
        pause -= engine::Time::deltaTime;
        ai->Idle();
        co_await engine::NextFrame{};
    }
}

HM_REGISTER_DERIVED(Wander, EnemyAIRoutineAction);
