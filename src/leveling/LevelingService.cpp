/*
 * Writes changes into the referenced leveling record, raises the matching event if it has
 * subscribers, then asks the player profile to save. Listeners therefore read the new value but
 * run before the save request.
 */
#include "leveling/LevelingService.h"

#include <algorithm>

#include "progression/Player.h"

void LevelingService::SetCounter(int& stored, int value, engine::Event<int>& changed) {
    value = std::max(value, 0);
    if (value == stored) return;
    // Taken after clamping and before the overwrite: from 30, a request for -5 stores 0 and raises
    // -30.
    const int difference = value - stored;
    stored = value;
    if (changed.HasSubscribers()) changed.Raise(difference);
    Save();
}

void LevelingService::Experience(int value) {
    SetCounter(_data.Experience, value, OnExperienceChanged);
}

void LevelingService::Level(int value) {
    SetCounter(_data.Level, value, OnLevelChanged);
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
    ++_saveRequests;
    Hollowmere::Player::Save();
}
