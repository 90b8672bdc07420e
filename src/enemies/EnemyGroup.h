#pragma once

#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/core/Color.h"

namespace engine {
class Prefab;
}

// The enemy kinds a zone spawns; one is drawn uniformly for every spawn.
class EnemyGroup : public engine::DataAsset {
public:
    enum class EnemyGroupType : int32_t { Archers = 0, Bats = 1, Knights = 2, Cactus = 3, Ghosts = 4 };

    EnemyGroupType GroupTypeIcon = EnemyGroupType::Archers;
    std::vector<engine::Prefab*> Enemies;

    static void DescribeFields(engine::FieldTable<EnemyGroup>& f);

private:
    // Editor drawing only.
    engine::Color _wanderAreaColor{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color _enemyTriggerZoneColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _spawnPointEnemyTriggerZoneColor{1.0f, 0.0f, 0.0f, 1.0f};
};
