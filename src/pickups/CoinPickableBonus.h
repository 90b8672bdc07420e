#pragma once

#include <vector>

#include "pickups/PickableBonus.h"

// A coin: its value goes into the wallet and the run's collected money when the hero takes it.
class CoinPickableBonus : public PickableBonus {
public:
    // The coins out of the pool, in spawn order.
    static const std::vector<CoinPickableBonus*>& All() { return _all; }

    static CoinPickableBonus* SpawnCoin(const engine::Vector3& position, int reward);
    static CoinPickableBonus* SpawnCoinWithAnimation(const engine::Vector3& position, int reward);
    // Sends every coin to the hero, each after its own short delay.
    static void CollectAll();

    int CoinsValue() const { return _coinsValue; }
    void CoinsValue(int value) { _coinsValue = value; }

    void Activate() override;
    void OnSpawn() override;
    void OnDespawn() override;

    static void DescribeFields(engine::FieldTable<CoinPickableBonus>& f);

private:
    friend struct CoinPickableBonusReset;
    static inline std::vector<CoinPickableBonus*> _all;
    int _coinsValue = 20;
};
