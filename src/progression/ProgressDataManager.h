#pragma once

#include "platform/core/Event.h"
#include "progression/ProgressData.h"

class Level;

namespace Hollowmere {

// The profile's level progress: stars per level and the gameplay session flag.
class ProgressDataManager final {
public:
    static constexpr int MAX_STARS = 3;

    // The record is the profile's; it must outlive the manager.
    explicit ProgressDataManager(SaveSystem::V1::ProgressData& data) : _data(data) {}

    // Raised by UpdateLevelStars with the stars as asked, not as stored.
    engine::Event<const ::Level&, int> OnLevelStarsUpdated;

    bool GameplaySessionStarted() const { return _data.GameplaySessionStarted; }
    // Starting also records the start time.
    void GameplaySessionStarted(bool started);

    bool GetIsLevelCompleted(const ::Level& level) const;
    int GetLevelStars(const ::Level& level) const;
    // Stars never decrease and never exceed MAX_STARS.
    void UpdateLevelStars(const ::Level& level, int stars);
    int LevelsCompleted() const;

private:
    // The first record with the level's id, or null.
    SaveSystem::V1::LevelData* Find(const ::Level& level) const;

    SaveSystem::V1::ProgressData& _data;
};

}  // namespace Hollowmere
