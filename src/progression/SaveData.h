#pragma once

#include "progression/PlayerData.h"

namespace Hollowmere::SaveSystem::V1 {

// The whole save file: a new one holds the defaults of a first start.
struct SaveData {
    static constexpr int VERSION = 1;

    int SaveVersion = VERSION;
    PlayerData Player;
};

}  // namespace Hollowmere::SaveSystem::V1
