/*
 * Pairs a prefab with its weight in a spawner's draw.
 */
#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

namespace engine {
class Prefab;
}

// One weighted entry of a spawner.
class EnemyChance : public engine::Serializable {
public:
    engine::Prefab* enemy = nullptr;
    // Relative to the sum of all entries: weights 1 and 3 give 25% and 75%.
    float Chance = 0.0f;

    static void DescribeFields(engine::FieldTable<EnemyChance>& f);
};
