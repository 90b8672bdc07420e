/*
 * Searches around a wanted point for a spot that is clear of obstacles and of other enemies.
 * GetClosestNotOccupiedPoint walks the offsets in rounds of growing size and asks the two tests
 * about each candidate. Both tests read their limits from the game settings and let the point pass
 * when there are none.
 */
#include "enemies/EnemiesNavigationController.h"

#include "characters/CharacterMovement.h"
#include "characters/Enemy.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "util/DVector3.h"

engine::Vector3 EnemiesNavigationController::GetClosestNotOccupiedPoint(const Enemy* fromEnemy,
                                                                        const engine::Vector3& point,
                                                                        int offsetIndex,
                                                                        float offsetMultiplier) {
    // Iterative form of the search: index runs over the offsets, the multiplier grows after each
    // round until the largest one has been tried.
    for (float k = offsetMultiplier; k <= _maxOccupyOffsetMultiplier; k += 1.0f) {
        // With index 0 and multiplier 1 the rounds use 1 and 2: the point itself, four spots 1
        // unit away, then the point again and four spots 2 units away.
        for (int i = offsetIndex; i < static_cast<int>(occupyOffsets.size()); ++i) {
            const engine::Vector3 candidate = point + occupyOffsets[i] * k;
            if (!IsPointContainsObstacle(candidate) && !IsPointOccupied(fromEnemy, candidate))
                return candidate;
        }
        // A starting index above 0 skips offsets in the first round; later rounds run through the
        // full list.
        offsetIndex = 0;
    }
    return point;
}

// A point counts as taken when another enemy stands near it or is heading there, now or next.
// Without settings the minimum distance is 0, and since no distance is below 0, nothing is
// occupied.
bool EnemiesNavigationController::IsPointOccupied(const Enemy* fromEnemy, const engine::Vector3& point) {
    const GameSettings* settings = GameManager::GameSettings();
    const float minDistance = settings ? settings->MinDistanceToOccupiedPoint() : 0.0f;
    const engine::GameObject* self = fromEnemy ? fromEnemy->gameObject() : nullptr;
    for (const auto& ref : LevelController::Enemies()) {
        const Enemy* enemy = ref.get();
        // The asking enemy is skipped, or its own position and destination would block it.
        if (!enemy || enemy->gameObject() == self) continue;
        if (DVector3::Distance(enemy->transform()->position(), point) < minDistance) return true;
        if (const CharacterMovement* movement = enemy->GetCharacterMovement()) {
            if (DVector3::Distance(movement->Destination(), point) < minDistance) return true;
            if (DVector3::Distance(movement->NextDestination(), point) < minDistance) return true;
        }
    }
    return false;
}

bool EnemiesNavigationController::IsPointContainsObstacle(const engine::Vector3& point) {
    const GameSettings* settings = GameManager::GameSettings();
    if (!settings) return false;
    const engine::Vector3 above = point + engine::Vector3(0.0f, ObstacleProbeHeight, 0.0f);
    // The line ends at the point itself, so what lies below it does not count.
    return engine::Physics::Linecast(above, point, nullptr, settings->ObstaclesLayerMask().value);
}
