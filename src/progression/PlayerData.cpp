/*
 * Gives a new profile its starting coins and level, which loading then overwrites.
 */
#include "progression/PlayerData.h"

namespace Hollowmere::SaveSystem::V1 {

PlayerData::PlayerData() {
    Wallet.Coins = START_COINS;
    Leveling.Level = START_LEVEL;
}

}  // namespace Hollowmere::SaveSystem::V1
