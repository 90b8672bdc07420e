#pragma once

#include <string>
#include <vector>

#include "leveling/LevelingData.h"
#include "platform/core/Event.h"

// The profile's leveling record behind change events; every change marks the profile for saving.
class LevelingService {
public:
    // The record is the profile's; it must outlive the service.
    explicit LevelingService(LevelingData& data) : _data(data) {}

    // Raised with (new - old), only when someone listens.
    engine::Event<int> OnExperienceChanged;
    engine::Event<int> OnLevelChanged;
    engine::Event<const std::vector<std::string>&> OnAbilitiesSet;
    engine::Event<const std::string&> OnAbilityAdded;

    int Experience() const { return _data.Experience; }
    // Clamped to at least 0; the same value changes nothing.
    void Experience(int value);
    int Level() const { return _data.Level; }
    void Level(int value);
    const std::vector<std::string>& Abilities() const { return _data.Abilities; }
    // Stored without comparison.
    void Abilities(std::vector<std::string> abilities);
    // Duplicates are kept.
    void AddAbility(const std::string& abilityName);

    // How many changes asked for a save so far.
    int SaveRequests() const { return _saveRequests; }

private:
    // Clamped to at least 0; a change is announced with its difference and saved.
    void SetCounter(int& stored, int value, engine::Event<int>& changed);
    // Marks the profile for saving; the profile writes the file in its next frame.
    void Save();

    LevelingData& _data;
    int _saveRequests = 0;
};
