#pragma once

#include "characters/EnemyCharacterData.h"

// The bat slows down after a body hit and flies (its model higher) while it moves free.
class Enemy_BatData : public EnemyCharacterData {
public:
    float walkSpeedAfterAttack = 1.0f;
    float walkSpeedAfterAttackDuration = 2.0f;
    float changeYDuration = 0.5f;
    float flyModelY = 1.0f;
    float walkModelY = 0.0f;

    static void DescribeFields(engine::FieldTable<Enemy_BatData>& f);
};
