/*
 * A plain record of the profile's coin count, zero until set.
 */
#pragma once

namespace Hollowmere::SaveSystem::V1 {

struct WalletData {
    int Coins = 0;
};

}  // namespace Hollowmere::SaveSystem::V1
