#pragma once

#include "enemies/EnemyAIRoutineAction.h"

// Walks towards the player until it is within the main weapon's range. With a positive
// `maxMoveTime` the walk gives up after that long and the task fails.
class MoveToPlayer : public EnemyAIRoutineAction {
public:
    static void DescribeFields(engine::FieldTable<MoveToPlayer>& f);

    float maxMoveTime = -1.0f;

protected:
    engine::Routine ActionRoutine() override;
};
