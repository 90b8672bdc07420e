/*
 * Holds a profile's level progress as plain data that the progress manager edits in place and the
 * serializer converts to and from JSON.
 */
#pragma once

#include <string>
#include <vector>

#include "progression/GameplaySessionData.h"
#include "progression/LevelData.h"

namespace Hollowmere::SaveSystem::V1 {

struct ProgressData {
    static constexpr const char* FIRST_LEVEL_ID = "Level_1_1";

    // A level gets a record on its first star update; without one it counts as having no stars.
    std::vector<LevelData> Levels;
    std::string CurrentLevelId = FIRST_LEVEL_ID;
    std::vector<std::string> OpenedChests;
    std::vector<std::string> Keys;
    float PenaltyTime = 0.0f;
    bool GameplaySessionStarted = false;
    int GameplaySessionStartTime = 0;  // seconds since 1970-01-01 UTC
    GameplaySessionData GameplaySession;
};

}  // namespace Hollowmere::SaveSystem::V1
