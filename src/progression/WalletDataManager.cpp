/*
 * Clamps and stores a new coin count, then raises the change event and saves, so listeners run
 * before the save.
 */
#include "progression/WalletDataManager.h"

#include <algorithm>

#include "progression/Player.h"

namespace Hollowmere {

void WalletDataManager::Coins(int value) {
    value = std::max(value, 0);
    if (value == _data.Coins) return;
    const int difference = _data.Coins - value;
    _data.Coins = value;
    OnCoinsChanged.Raise(difference);
    Player::Save();
}

}  // namespace Hollowmere
