#pragma once

#include <vector>

#include "platform/core/MathUtil.h"

class Enemy;

class CombatUtilities {
public:
    // The level's living enemies by plain straight-line distance from `point`, nearest first;
    // equal distances keep the level's order. Taken afresh at every call.
    static std::vector<Enemy*> GetClosestEnemies(const engine::Vector3& point);
};
