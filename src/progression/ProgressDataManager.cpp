/*
 * Answers questions about level stars and changes them directly in the profile's progress record,
 * finding levels by a linear search on their id. A change marks the profile through Player::Save,
 * which leaves the file write to a later pass. A star update raises its event last, so listeners
 * already see the new record.
 */
#include "progression/ProgressDataManager.h"

#include <algorithm>

#include "flow/Level.h"
#include "flow/TimeController.h"
#include "progression/Player.h"

namespace Hollowmere {

using SaveSystem::V1::LevelData;

void ProgressDataManager::GameplaySessionStarted(bool started) {
    _data.GameplaySessionStarted = started;
    if (started) _data.GameplaySessionStartTime = TimeController::GetCurrentTimestamp();
    Player::Save();
}

LevelData* ProgressDataManager::Find(const ::Level& level) const {
    auto found = std::find_if(_data.Levels.begin(), _data.Levels.end(),
                              [&](const LevelData& record) { return record.Id == level.Id; });
    return found == _data.Levels.end() ? nullptr : &*found;
}

bool ProgressDataManager::GetIsLevelCompleted(const ::Level& level) const {
    const LevelData* record = Find(level);
    return record && record->Stars > 0;
}

int ProgressDataManager::GetLevelStars(const ::Level& level) const {
    if (!GetIsLevelCompleted(level)) return 0;
    // A loaded save may hold any 32-bit number, so a stored 7 is reported as 3. Find cannot be
    // null here, because the completed check needed a record.
    return std::clamp(Find(level)->Stars, 0, MAX_STARS);
}

void ProgressDataManager::UpdateLevelStars(const ::Level& level, int stars) {
    LevelData* record = Find(level);
    if (!record) record = &_data.Levels.emplace_back(level.Id);
    // With 2 stored, asking for 5 stores min(5, 3) = 3, while asking for 1 keeps the 2.
    record->Stars = std::max(record->Stars, std::min(stars, MAX_STARS));
    Player::Save();
    OnLevelStarsUpdated.Raise(level, stars);
}

int ProgressDataManager::LevelsCompleted() const {
    return static_cast<int>(std::count_if(_data.Levels.begin(), _data.Levels.end(),
                                          [](const LevelData& record) { return record.Stars > 0; }));
}

}  // namespace Hollowmere
