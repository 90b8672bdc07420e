#pragma once

#include <unordered_set>
#include <vector>

#include "characters/EnemyLevelBasedParameters.h"
#include "characters/TriggerZone.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Prefab;
}
class Enemy;
class EnemyGroup;
class EnemySpawnPoint;

// The home of a group of enemies: before its first frame it spawns one enemy of its group at
// every spawn point and hands each the share of the level's rewards set aside for that point.
// Its position is the centre of their wander area, its radius their detection radius.
class EnemyTriggerZone : public TriggerZone {
public:
    int SpawnEnemyCount() const { return static_cast<int>(_spawnPoints.size()); }
    EnemyGroup* Group() const { return _enemyGroup; }
    const std::vector<engine::ObjectRef<EnemySpawnPoint>>& SpawnPoints() const { return _spawnPoints; }

    void RefreshSpawnPoints();
    void RemoveNullSpawnPoints();
    void SpawnEnemies();
    // The new enemy, or null when the zone has no group with a template.
    Enemy* SpawnEnemy(EnemySpawnPoint* spawnPoint);
    void CheckSpawnPoint(EnemySpawnPoint* point);

    void Start() override;

    static void DescribeFields(engine::FieldTable<EnemyTriggerZone>& f);

    // Deposited by the running level, one set per spawn point; consumed from the back.
    std::vector<EnemyLevelBasedParameters> levelBasedValues;
    std::unordered_set<EnemySpawnPoint*> SelectedSpawnPoints;

protected:
    EnemyGroup* _enemyGroup = nullptr;
    float _wanderAreaRadius = 2.0f;
    std::vector<engine::ObjectRef<EnemySpawnPoint>> _spawnPoints;
    bool _drawEnemiesGizmos = true;
    bool _dontUseLevelData = false;

private:
    void ApplyLevelValues(Enemy& enemy, const engine::Prefab& source);
};
