#pragma once

#include <vector>

#include "enemies/EnemyChance.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

// Spawns one enemy at its place, drawn by weight; meant to be bound to an authored event.
class EnemySpawner : public engine::Component {
public:
    // The new enemy's object, or null with no entries.
    engine::GameObject* SpawnEnemy();
    // The animation event "SpawnEnemy": how a level times its reinforcements.
    void OnSpawnEnemyEvent();
    // The weighted choice; the first entry when none is chosen. Needs at least one entry.
    const EnemyChance& GetEnemy() const;

    static void DescribeFields(engine::FieldTable<EnemySpawner>& f);

    std::vector<EnemyChance> enemies;
};
