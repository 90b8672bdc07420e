/*
 * Opens a gameplay session for a given level; RoundIndex keeps its earlier value.
 */
#include "progression/GameplaySessionData.h"

#include "flow/Level.h"

namespace Hollowmere::SaveSystem::V1 {

void GameplaySessionData::StartSession(const ::Level* level) {
    if (!level) return;
    HaveSession = true;
    LevelId = level->Id;
}

}  // namespace Hollowmere::SaveSystem::V1
