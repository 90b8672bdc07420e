/*
 * Tops the zone up on each update: it counts the living enemies linked to this zone, then spawns
 * at random points until there are as many as spawn points.
 */
#include "enemies/EnemyRespawner.h"

#include "characters/Enemy.h"
#include "enemies/EnemySpawnPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

// Walks the scene's objects in place: a steady frame allocates nothing.
int EnemyRespawner::CountOwnEnemies() const {
    int count = 0;
    for (const auto& object : engine::Engine::Current().objects()) {
        if (!object || !object->IsAlive() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* enemy = dynamic_cast<const Enemy*>(component.get());
            if (enemy && component->IsAlive() && enemy->EnemyTriggerZone() == this) ++count;
        }
    }
    return count;
}

void EnemyRespawner::Update() {
    EnemyTriggerZone::Update();
    // With no points the wanted number is zero, so the walk over the scene can be skipped.
    if (_spawnPoints.empty()) return;
    int count = CountOwnEnemies();
    // With 4 points and 2 enemies, two spawns follow in this same update, possibly at the same
    // point.
    while (count < SpawnEnemyCount()) {
        EnemySpawnPoint* point = _spawnPoints[engine::Random::Range(0, SpawnEnemyCount())].get();
        // A failed spawn leaves the count unchanged, so going on could loop forever; the next
        // update tries again.
        if (!point || !SpawnEnemy(point)) return;
        ++count;
    }
}

HM_REGISTER_DERIVED(EnemyRespawner, EnemyTriggerZone);
