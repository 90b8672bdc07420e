#pragma once

#include "platform/core/Event.h"
#include "progression/WalletData.h"

namespace Hollowmere {

// The profile's coins.
class WalletDataManager {
public:
    // The record is the profile's; it must outlive the manager.
    explicit WalletDataManager(SaveSystem::V1::WalletData& data) : _data(data) {}

    // Raised after a change with old - new: positive when coins were spent.
    engine::Event<int> OnCoinsChanged;

    int Coins() const { return _data.Coins; }
    // Never below 0; the count it already has changes nothing and saves nothing.
    void Coins(int value);

private:
    SaveSystem::V1::WalletData& _data;
};

}  // namespace Hollowmere
