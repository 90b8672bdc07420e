/*
 * Gathers the parts of a profile in one record, built with starting values that a loaded save
 * overwrites.
 */
#pragma once

#include "leveling/LevelingData.h"
#include "progression/EquipmentData.h"
#include "progression/ProgressData.h"
#include "progression/WalletData.h"

namespace Hollowmere::SaveSystem::V1 {

// Managers keep references to parts of this record, so it must stay at its address while they
// live.
struct PlayerData {
    static constexpr int START_COINS = 1000;
    static constexpr int START_LEVEL = 1;

    PlayerData();

    ::Equipment::EquipmentData Equipment;
    int SaveTime = 0;  // seconds since 1970-01-01 UTC of the last write
    WalletData Wallet;
    ProgressData Progress;
    LevelingData Leveling;
};

}  // namespace Hollowmere::SaveSystem::V1
