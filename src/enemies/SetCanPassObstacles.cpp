/*
 * Switches the enemy's moving type between Free and Soar in a single update. The task does not
 * undo the change, so it holds after the task has ended.
 */
#include "enemies/SetCanPassObstacles.h"

void SetCanPassObstacles::DescribeFields(engine::FieldTable<SetCanPassObstacles>& f) {
    f.Field("canPassObstacles", &SetCanPassObstacles::canPassObstacles);
}

engine::TaskStatus SetCanPassObstacles::OnUpdate() {
    EnemyAIActionsBase* ai = EnemyAI();
    if (!ai) return engine::TaskStatus::Failure;
    ai->MovingType(canPassObstacles ? CharacterData::MovingType::Free : CharacterData::MovingType::Soar);
    return engine::TaskStatus::Success;
}

HM_REGISTER_DERIVED(SetCanPassObstacles, EnemyAIAction);
