#pragma once

#include <array>

#include "platform/core/MathUtil.h"

class Enemy;

// Finds destinations near a wanted point that no other enemy holds and no obstacle covers, so
// enemies do not crowd onto one spot or aim into rocks. It keeps no state of its own.
class EnemiesNavigationController {
public:
    // Tried in this order around the wanted point, at growing multiples.
    static inline const std::array<engine::Vector3, 5> occupyOffsets{
        engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f),
        engine::Vector3(1.0f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, -1.0f),
        engine::Vector3(-1.0f, 0.0f, 0.0f)};
    static constexpr float _maxOccupyOffsetMultiplier = 2.0f;
    // The obstacle test casts down from this high above the point.
    static constexpr float ObstacleProbeHeight = 100.0f;

    // Callers start with offsetIndex 0 and offsetMultiplier 1; when every candidate fails the
    // given point is returned.
    static engine::Vector3 GetClosestNotOccupiedPoint(const Enemy* fromEnemy, const engine::Vector3& point,
                                                      int offsetIndex, float offsetMultiplier);
    static bool IsPointOccupied(const Enemy* fromEnemy, const engine::Vector3& point);
    static bool IsPointContainsObstacle(const engine::Vector3& point);
};
