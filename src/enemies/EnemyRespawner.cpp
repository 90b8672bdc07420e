#include "enemies/EnemyRespawner.h"

#include "characters/Enemy.h"
#include "enemies/EnemySpawnPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

int EnemyRespawner::CountOwnEnemies() const {
    int count = 0;
    for (Enemy* enemy : engine::FindObjectsOfType<Enemy>())
        if (enemy->EnemyTriggerZone() == this && enemy->gameObject()->activeInHierarchy()) ++count;
    return count;
}

void EnemyRespawner::Update() {
    EnemyTriggerZone::Update();
    if (_spawnPoints.empty()) return;
    int count = CountOwnEnemies();
    while (count < SpawnEnemyCount()) {
        EnemySpawnPoint* point = _spawnPoints[engine::Random::Range(0, SpawnEnemyCount())].get();
        if (!point || !SpawnEnemy(point)) return;
        ++count;
    }
}

HM_REGISTER_DERIVED(EnemyRespawner, EnemyTriggerZone);
