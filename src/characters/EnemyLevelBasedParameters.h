#pragma once

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

// One enemy's share of its level's rewards, and the level's enemy health multiplier.
class EnemyLevelBasedParameters : public engine::Serializable {
public:
    int coins = 0;
    int charge = 0;
    int xp = 0;
    float maxHealthMultiplier = 0.0f;
    // Fraction of the player's max health its heart pick-up restores; 0 for none.
    float recoveryHealthPart = 0.0f;

    static void DescribeFields(engine::FieldTable<EnemyLevelBasedParameters>& f) {
        f.Field("coins", &EnemyLevelBasedParameters::coins)
            .Field("charge", &EnemyLevelBasedParameters::charge)
            .Field("xp", &EnemyLevelBasedParameters::xp)
            .Field("maxHealthMultiplier", &EnemyLevelBasedParameters::maxHealthMultiplier)
            .Field("recoveryHealthPart", &EnemyLevelBasedParameters::recoveryHealthPart);
    }
};
