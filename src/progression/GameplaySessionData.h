#pragma once

#include <optional>
#include <string>

class Level;

namespace Hollowmere::SaveSystem::V1 {

struct GameplaySessionData {
    bool HaveSession = false;
    std::optional<std::string> LevelId;  // null until a session names a level
    int RoundIndex = 0;

    // Nothing happens without a level.
    void StartSession(const ::Level* level);
    // Keeps the level id.
    void StopSession() { HaveSession = false; }
};

}  // namespace Hollowmere::SaveSystem::V1
