/*
 * Holds one level's data as plain values that serialization fills by field name.
 * LevelController::SplitRewards reads the totals through the getters and turns them into one set
 * per enemy.
 */
#pragma once

#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Object.h"

// One level of an episode: its scene and the totals its enemies share.
class Level : public engine::Serializable {
public:
    std::string sceneName;
    std::string Id;
    std::string name;

    int ChargeValue() const { return chargeValue; }
    void SetChargeValue(int value) { chargeValue = value; }
    float HealthRecovery() const { return _healthRecovery; }
    void SetHealthRecovery(float value) { _healthRecovery = value; }
    int CoinsValue() const { return coinsValue; }
    void SetCoinsValue(int value) { coinsValue = value; }
    int ExperienceValue() const { return experienceValue; }
    void SetExperienceValue(int value) { experienceValue = value; }
    float EnemyMaxHealthMultiplier() const { return enemyMaxHealthMultiplier; }
    void SetEnemyMaxHealthMultiplier(float value) { enemyMaxHealthMultiplier = value; }

    // Each string is the key that ties a serialized value to its member, so changing a string cuts
    // the link to data stored under the old one.
    static void DescribeFields(engine::FieldTable<Level>& f) {
        f.Field("sceneName", &Level::sceneName)
            .Field("Id", &Level::Id)
            .Field("name", &Level::name)
            .Field("chargeValue", &Level::chargeValue)
            .Field("_healthRecovery", &Level::_healthRecovery)
            .Field("coinsValue", &Level::coinsValue)
            .Field("experienceValue", &Level::experienceValue)
            .Field("enemyMaxHealthMultiplier", &Level::enemyMaxHealthMultiplier);
    }

private:
    // A total for the whole level, like the coins and experience below; each is shared out by
    // integer division.
    int chargeValue = 0;
    float _healthRecovery = 0.0f;  // fraction of the player's max health, 0..1
    int coinsValue = 0;
    int experienceValue = 0;
    // Copied undivided into every enemy's set.
    float enemyMaxHealthMultiplier = 0.0f;
};
