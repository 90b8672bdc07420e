/*
 * Turns a routine into a tree task: updates answer Running until the routine has stored a result,
 * and the next update returns it.
 */
#include "enemies/EnemyAIRoutineAction.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"

void EnemyAIRoutineAction::ReturnStatus(engine::TaskStatus status) {
    _taskStatus = status;
    _taskStatusSet = true;
}

engine::TaskStatus EnemyAIRoutineAction::OnUpdate() {
    if (_taskStatusSet) {
        const engine::TaskStatus status = _taskStatus;
        // Clears the flag so a result is returned once, and stops a routine that is still running
        // after its report.
        Reset();
        return status;
    }
    // A routine that ended without reporting a result is started again here.
    if (!engine::Engine::Current().routines().IsRunning(actionRoutine) && tree())
        actionRoutine = tree()->StartRoutine(ActionRoutine());
    return engine::TaskStatus::Running;
}

void EnemyAIRoutineAction::Reset() {
    if (actionRoutine && tree()) tree()->StopRoutine(actionRoutine);
    actionRoutine = {};
    _taskStatusSet = false;
}

HM_REGISTER_DERIVED(EnemyAIRoutineAction, EnemyAIAction);
