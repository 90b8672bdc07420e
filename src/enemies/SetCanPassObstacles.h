#pragma once

#include "enemies/EnemyAIAction.h"

// Lets the enemy fly over obstacles (Free) or keeps it to the open ground it soars over (Soar).
class SetCanPassObstacles : public EnemyAIAction {
public:
    static void DescribeFields(engine::FieldTable<SetCanPassObstacles>& f);
    engine::TaskStatus OnUpdate() override;

    bool canPassObstacles = false;
};
