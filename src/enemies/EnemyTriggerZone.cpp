/*
 * Fills a zone with enemies. Start gathers the spawn points below the zone and then spawns one
 * enemy at each, drawing a template from the group and linking the enemy back to the zone. Level
 * values, when there are some and the zone uses them, are taken off the shared list one set per
 * enemy, so each set is applied once.
 */
#include "enemies/EnemyTriggerZone.h"

#include <cmath>

#include "characters/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemySpawnPoint.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

void EnemyTriggerZone::DescribeFields(engine::FieldTable<EnemyTriggerZone>& f) {
    f.Field("_enemyGroup", &EnemyTriggerZone::_enemyGroup)
        .Field("_wanderAreaRadius", &EnemyTriggerZone::_wanderAreaRadius)
        .Field("_spawnPoints", &EnemyTriggerZone::_spawnPoints)
        .Field("_drawEnemiesGizmos", &EnemyTriggerZone::_drawEnemiesGizmos)
        .Field("_dontUseLevelData", &EnemyTriggerZone::_dontUseLevelData);
}

void EnemyTriggerZone::Start() {
    // The points must be gathered first, because SpawnEnemies walks the list built here.
    RefreshSpawnPoints();
    SpawnEnemies();
}

void EnemyTriggerZone::RefreshSpawnPoints() {
    _spawnPoints.clear();
    for (EnemySpawnPoint* point : GetComponentsInChildren<EnemySpawnPoint>(true))
        _spawnPoints.emplace_back(point);
    RemoveNullSpawnPoints();
}

void EnemyTriggerZone::RemoveNullSpawnPoints() {
    // The references can become empty when their points go away, so this can be called again later
    // to drop them.
    std::erase_if(_spawnPoints, [](const engine::ObjectRef<EnemySpawnPoint>& point) { return !point; });
}

void EnemyTriggerZone::CheckSpawnPoint(EnemySpawnPoint* point) {
    // Keeps a point from being listed twice, which would give it two enemies in SpawnEnemies and
    // raise SpawnEnemyCount.
    for (const auto& existing : _spawnPoints)
        if (existing.get() == point) return;
    _spawnPoints.emplace_back(point);
}

void EnemyTriggerZone::SpawnEnemies() {
    for (const auto& point : _spawnPoints)
        if (point) SpawnEnemy(point.get());
}

Enemy* EnemyTriggerZone::SpawnEnemy(EnemySpawnPoint* spawnPoint) {
    if (!_enemyGroup || _enemyGroup->Enemies.empty()) {
        engine::Debug::LogError(gameObject()->name() + ": no enemy group with a template to spawn");
        return nullptr;
    }
    const auto& templates = _enemyGroup->Enemies;
    // The upper bound is exclusive for integers: 3 templates give an index from 0 to 2.
    const engine::Prefab* source = templates[engine::Random::Range(0, static_cast<int>(templates.size()))];
    if (!source) return nullptr;
    engine::Transform* at = spawnPoint->transform();
    engine::GameObject* object = engine::Instantiate(source, at->position(), at->rotation());
    auto* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) return nullptr;
    // EnemyRespawner counts its enemies by this link.
    enemy->EnemyTriggerZone(this);
    // Once the sets are used up, later enemies keep the values of their template.
    if (!_dontUseLevelData && !levelBasedValues.empty()) ApplyLevelValues(*enemy, *source);
    return enemy;
}

void EnemyTriggerZone::ApplyLevelValues(Enemy& enemy, const engine::Prefab& source) {
    // Copied before pop_back destroys the element. With three sets, the first enemy gets the third
    // set and the last enemy the first.
    const EnemyLevelBasedParameters p = levelBasedValues.back();
    levelBasedValues.pop_back();
    enemy.ExperienceReward(p.xp);
    enemy.ChargeReward(p.charge);
    enemy.CoinsReward(p.coins);
    enemy.RecoveryHealthPart(p.recoveryHealthPart);
    // Only the whole part of the multiplier counts: 1.5 keeps the health, 2.9 doubles it.
    enemy.MaxHealth(enemy.MaxHealth() * static_cast<int>(std::floor(p.maxHealthMultiplier)));
    // Comes after the new maximum is set, so the enemy starts with full health at the scaled
    // value.
    enemy.SetNewHealth(enemy.MaxHealth(), false, false);
    // The instance number tells apart enemies made from the same template.
    enemy.gameObject()->SetName(source.name() + " #" + std::to_string(enemy.gameObject()->GetInstanceID()));
}

HM_REGISTER_DERIVED(EnemyTriggerZone, TriggerZone);
