#pragma once

#include <vector>

#include "pickups/PickableBonus.h"

// A piece of charge for the super mode. Not pooled: each is a copy of its template, destroyed
// when taken. Nothing gathers it at the end of a fight; the hero has to walk up to it.
class ChargePickableBonus : public PickableBonus {
public:
    // The pieces dropped with a hop and not yet destroyed.
    static const std::vector<ChargePickableBonus*>& SpawnedCharges() { return spawnedCharges; }

    static ChargePickableBonus* SpawnCharge(const engine::Vector3& position, int value);
    static void SpawnChargeWithAnimation(const engine::Vector3& position, int value);

    int ChargeValue() const { return _chargeValue; }

    void Activate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<ChargePickableBonus>& f);

private:
    friend struct ChargePickableBonusReset;
    static inline std::vector<ChargePickableBonus*> spawnedCharges;
    int _chargeValue = 0;
};
