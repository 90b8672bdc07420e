#pragma once

#include <vector>

#include "pickups/PickableBonus.h"

// A heart: gives back a part of the hero's max health, rounded down.
class HealthPickableBonus : public PickableBonus {
public:
    // The hearts out of the pool, in spawn order.
    static const std::vector<HealthPickableBonus*>& All() { return _all; }

    static HealthPickableBonus* SpawnHealth(const engine::Vector3& position, float part);
    // The part split into hearts of the settings' one-heart size (one heart when it is smaller),
    // each hopping out.
    static void SpawnHealthWithAnimation(const engine::Vector3& position, float part);
    static void CollectAll();

    float HealthRecoveryPart() const { return healthRecoveryPart; }

    void Activate() override;
    void OnSpawn() override;
    void OnDespawn() override;

    static void DescribeFields(engine::FieldTable<HealthPickableBonus>& f);

private:
    friend struct HealthPickableBonusReset;
    static inline std::vector<HealthPickableBonus*> _all;
    // Fraction of the max health, 0..1.
    float healthRecoveryPart = 0.1f;
};
