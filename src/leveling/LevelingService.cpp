#include "leveling/LevelingService.h"

#include <algorithm>

void LevelingService::Experience(int value) {
    value = std::max(value, 0);
    if (value == _data.Experience) return;
    const int difference = value - _data.Experience;
    _data.Experience = value;
    if (OnExperienceChanged.HasSubscribers()) OnExperienceChanged.Raise(difference);
    Save();
}

void LevelingService::Level(int value) {
    value = std::max(value, 0);
    if (value == _data.Level) return;
    const int difference = value - _data.Level;
    _data.Level = value;
    if (OnLevelChanged.HasSubscribers()) OnLevelChanged.Raise(difference);
    Save();
}

void LevelingService::Abilities(std::vector<std::string> abilities) {
    _data.Abilities = std::move(abilities);
    if (OnAbilitiesSet.HasSubscribers()) OnAbilitiesSet.Raise(_data.Abilities);
    Save();
}

void LevelingService::AddAbility(const std::string& abilityName) {
    _data.Abilities.push_back(abilityName);
    if (OnAbilityAdded.HasSubscribers()) OnAbilityAdded.Raise(abilityName);
    Save();
}

void LevelingService::Save() {
    // Player.Save() joins here once the profile exists; the count shows which changes asked.
    ++_saveRequests;
}
