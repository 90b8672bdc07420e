#pragma once

#include <string>

#include "characters/Character.h"

class EnemyCharacterData;

// A character on the enemies' side. Noticing the player, knock-back, body contact and rewards
// come with the enemies.
class Enemy : public Character {
public:
    // The live data as enemy data, or null when it is of another type.
    EnemyCharacterData* GetEnemyCharacterData();
    // The kind's name from its data's type ("Bat" for Enemy_BatData); "Enemy" without data.
    std::string Kind();

    // What the running level pays out when this enemy dies.
    int ExperienceReward() const { return _experienceReward; }
    void ExperienceReward(int value) { _experienceReward = value; }
    int ChargeReward() const { return _chargeReward; }
    void ChargeReward(int value) { _chargeReward = value; }
    int CoinsReward() const { return _coinsReward; }
    void CoinsReward(int value) { _coinsReward = value; }
    float RecoveryHealthPart() const { return _recoveryHealthPart; }
    void RecoveryHealthPart(float value) { _recoveryHealthPart = value; }

    static void DescribeFields(engine::FieldTable<Enemy>& f);

protected:
    void Init() override {}

private:
    int _experienceReward = 25;
    int _chargeReward = 1;
    int _coinsReward = 1;
    float _recoveryHealthPart = 0.0f;
};
