#pragma once

#include "enemies/EnemyAIAction.h"
#include "platform/core/Routine.h"

// An action whose work runs as a frame routine on the tree's object: the routine reports its
// result with ReturnStatus, and the task hands it on at its next update.
class EnemyAIRoutineAction : public EnemyAIAction {
public:
    void ReturnStatus(engine::TaskStatus status);

    void OnStart() override { Reset(); }
    void OnConditionalAbort() override { Reset(); }
    // Every way out of a run (also the tree stopping) leaves no routine behind.
    void OnEnd() override { Reset(); }
    engine::TaskStatus OnUpdate() override;

protected:
    EnemyAIRoutineAction() = default;

    virtual engine::Routine ActionRoutine() = 0;

private:
    void Reset();

    bool _taskStatusSet = false;
    engine::TaskStatus _taskStatus = engine::TaskStatus::Inactive;
    engine::RoutineHandle actionRoutine;
};
