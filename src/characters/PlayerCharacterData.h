#pragma once

#include "characters/CharacterData.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

// The player's data with the state of one run through an episode: in-episode level and
// experience, the charge meter and its super mode, and what the run has collected. The running
// level keeps one copy per episode, so this carries over from level to level.
class PlayerCharacterData : public CharacterData {
public:
    engine::Event<int> OnLevelChanged;
    // (experience, next-level experience)
    engine::Event<int, int> OnExperienceChanged;
    engine::Event<int> OnChargeChanged;

    ~PlayerCharacterData() override;

    int CurrentLevel() const { return _currentLevel; }
    int MaxLevel() const { return _maxLevel; }
    int CurrentExperience() const { return _currentExperience; }
    int NextLevelExperience() const { return _nextLevelExperience; }
    float CurrentExperienceNormalized() const;
    int CollectedEpisodeMoney() const { return _collectedEpisodeMoney; }
    int CollectedEpisodeExperience() const { return _collectedEpisodeExperience; }
    int MaxCharge() const { return _maxCharge; }
    int Charge() const { return _charge; }
    // Clamped to 0..max; a full meter starts super mode.
    void Charge(int value);
    float Charge01() const;
    // True while super mode runs.
    bool IsChargeSpending() const { return _isChargeSpending; }

    void SetLevelingData(int maxLevel, int nextLevelExperience);
    // True when it levelled up (at most one level per call).
    bool AddExperience(int amount);
    // Ignored during super mode.
    void AddCharge(int value);
    void AddCollectedMoney(int value) { _collectedEpisodeMoney += value; }
    void AddCollectedExperience(int value) { _collectedEpisodeExperience += value; }

    // Right after the running level has made its copy.
    void OnEnable();
    // Forgets the drain routine without stopping it: its engine has already gone.
    void ForgetChargeSpendingRoutine() { _chargeSpendingRoutine = {}; }

    static void DescribeFields(engine::FieldTable<PlayerCharacterData>& f);

protected:
    bool LevelUp();

private:
    void Charge01(float value);
    void StartSpendCharge();
    engine::Routine SpendCharge();
    void SetSuperPower();
    void UnsetSuperPower();

    int _currentLevel = 1;
    int _maxLevel = 0;
    int _currentExperience = 0;
    int _nextLevelExperience = 0;
    int _collectedEpisodeMoney = 0;
    int _collectedEpisodeExperience = 0;
    int _charge = 0;
    bool _isChargeSpending = false;
    engine::RoutineHandle _chargeSpendingRoutine;
    int _maxCharge = 100;
};
