#pragma once

#include "characters/CharacterData.h"
#include "platform/core/MathUtil.h"

namespace engine {
class Prefab;
}

// The tuning every enemy kind shares: moving away from the player, wandering, children released
// on death and the body's melee contact.
class EnemyCharacterData : public CharacterData {
public:
    float moveAwayTime = 1.0f;
    float moveAwayCooldown = 2.0f;
    bool hasSafeDistanceToPlayer = false;
    float safeDistanceToPlayer = 10.0f;
    bool stopWanderingWhenPlayerFound = true;
    float wanderAreaRadius = 10.0f;
    engine::Vector2 minMaxWanderTime{1.0f, 2.0f};
    engine::Vector2 minMaxWanderPauseTime{1.0f, 2.0f};
    engine::Vector2 _minMaxWalkAroundTime{0.5f, 1.0f};
    engine::Vector2 _minMaxWalkAroundPauseTime{0.5f, 1.0f};
    bool spawnChildrenOnDeath = false;
    engine::Prefab* spawnChildTemplate = nullptr;
    int spawnChildCount = 2;
    float spawnChildRandomOffsetDistance = 1.0f;
    float meleeWeaponRange = 1.0f;
    int meleeWeaponDamage = 50;
    float meleeWeaponCooldown = 3.0f;

    static void DescribeFields(engine::FieldTable<EnemyCharacterData>& f);
};
