/*
 * Keeps the player's level, experience and charge meter for a run and announces changes through
 * events. Experience enters through AddExperience, which hands over to LevelUp once the threshold
 * is reached. Charge gains enter through AddCharge and the clamping Charge setter, and a full
 * meter launches SpendCharge as a routine on StaticRoutines. That routine adds the super power
 * modifiers to the weapon records, lowers the meter one unit at a time and takes the modifiers out
 * again at zero. The _isChargeSpending flag ties these together: it blocks new gains and a second
 * drain, and clearing it ends the loop.
 */
#include "characters/PlayerCharacterData.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerCharacter.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "flow/StaticRoutines.h"
#include "flow/TimeController.h"
#include "platform/core/Engine.h"
#include "presentation/PlayerCharacterVfx.h"

namespace {

// The running level's hero's effects, when there is a hero with effects.
::PlayerCharacterVfx* PlayerVfx() {
    ::PlayerCharacter* player = LevelController::PlayerCharacter();
    return player ? player->PlayerCharacterVfx() : nullptr;
}

}  // namespace

namespace {
// The drain looks for enemies again this often while there are none.
constexpr float NoEnemiesCheckInterval = 2.0f;
// The meter drains in this many pieces over the super mode time, whatever the full meter is.
constexpr float DrainPieces = 100.0f;
}  // namespace

// The collected totals, _isChargeSpending and the routine handle are not in this table.
void PlayerCharacterData::DescribeFields(engine::FieldTable<PlayerCharacterData>& f) {
    f.Field("_currentLevel", &PlayerCharacterData::_currentLevel)
        .Field("_maxLevel", &PlayerCharacterData::_maxLevel)
        .Field("_currentExperience", &PlayerCharacterData::_currentExperience)
        .Field("_nextLevelExperience", &PlayerCharacterData::_nextLevelExperience)
        .Field("_charge", &PlayerCharacterData::_charge)
        .Field("_maxCharge", &PlayerCharacterData::_maxCharge);
}

PlayerCharacterData::~PlayerCharacterData() {
    // The suspended routine works on this object's members, so it must be stopped before they go.
    // The engine and StaticRoutines are checked first because this data can be destroyed during
    // shutdown, after they have gone.
    if (_chargeSpendingRoutine && engine::Engine::HasCurrent() && StaticRoutines::IsAlive())
        StaticRoutines::KillRoutine(_chargeSpendingRoutine);
}

void PlayerCharacterData::OnEnable() {
    OnLevelChanged.Raise(_currentLevel);
    OnExperienceChanged.Raise(_currentExperience, _nextLevelExperience);
}

float PlayerCharacterData::CurrentExperienceNormalized() const {
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. The
    // threshold must be nonzero for the ratio to mean anything.
    return static_cast<float>(_currentExperience) / static_cast<float>(_nextLevelExperience);
}

// ---- experience ----

void PlayerCharacterData::SetLevelingData(int maxLevel, int nextLevelExperience) {
    _maxLevel = maxLevel;
    _nextLevelExperience = nextLevelExperience;
    OnExperienceChanged.Raise(_currentExperience, nextLevelExperience);
}

bool PlayerCharacterData::AddExperience(int amount) {
    if (_currentLevel > _maxLevel) return false;
    _collectedEpisodeExperience += amount;
    _currentExperience += amount;
    // Hitting the threshold exactly is enough. LevelUp raises the experience event itself, after
    // both numbers have changed, so listeners do not see a value above the old threshold.
    if (_currentExperience >= _nextLevelExperience) return LevelUp();
    OnExperienceChanged.Raise(_currentExperience, _nextLevelExperience);
    return false;
}

bool PlayerCharacterData::LevelUp() {
    if (_currentLevel >= _maxLevel) return false;
    ++_currentLevel;
    // Must run before the levelling data is updated, while _nextLevelExperience is still the
    // threshold just reached. The surplus carries over: 130 experience against 100 leaves 30.
    _currentExperience -= _nextLevelExperience;
    // Called after the increment so that it works from the new level.
    GameplayController::UpdatePlayerLevelingData(this);
    OnExperienceChanged.Raise(_currentExperience, _nextLevelExperience);
    OnLevelChanged.Raise(_currentLevel);
    return true;
}

// ---- charge ----

void PlayerCharacterData::Charge(int value) {
    // With a maximum of 100, a value of 120 becomes 100 and -5 becomes 0. The event is raised even
    // when the clamped value equals the old one.
    _charge = std::clamp(value, 0, _maxCharge);
    OnChargeChanged.Raise(_charge);
    if (_charge == _maxCharge) StartSpendCharge();
}

float PlayerCharacterData::Charge01() const {
    if (_maxCharge == 0) return 0.0f;
    return std::clamp(static_cast<float>(_charge) / static_cast<float>(_maxCharge), 0.0f, 1.0f);
}

void PlayerCharacterData::Charge01(float value) {
    Charge(static_cast<int>(std::floor(static_cast<float>(_maxCharge) * value)));
}

void PlayerCharacterData::AddCharge(int value) {
    // Gains during the drain are dropped, not saved for later. SpendCharge calls Charge directly
    // and so passes this guard.
    if (_isChargeSpending) return;
    Charge(_charge + value);
}

void PlayerCharacterData::StartSpendCharge() {
    if (_isChargeSpending) return;
    _chargeSpendingRoutine = StaticRoutines::RunRoutine(SpendCharge());
}

// Each pass takes one unit after waiting one piece. With a super mode time of 5 seconds a piece is
// 0.05 seconds, so a meter of 100 needs 100 waits, about 5 seconds plus frame rounding and time
// spent paused or without enemies.
engine::Routine PlayerCharacterData::SpendCharge() {
    _isChargeSpending = true;
    if (::PlayerCharacterVfx* vfx = PlayerVfx()) vfx->PlayerStartSpendCharge(true);
    SetSuperPower();
    while (true) {
        // The pass that empties the meter only clears the flag; the cleanup runs here, straight
        // afterwards, with no wait between. The handle is emptied before returning so the
        // destructor does not try to kill a finished routine.
        if (!_isChargeSpending) {
            UnsetSuperPower();
            _chargeSpendingRoutine = {};
            co_return;
        }
        // Without enemies the meter holds its value and super mode stays on.
        if (LevelController::Enemies().empty()) {
            co_await engine::WaitSeconds{NoEnemiesCheckInterval};
            continue;
        }
        const GameSettings* settings = GameManager::GameSettings();
        const float piece = (settings ? settings->SuperModeTime() : 0.0f) / DrainPieces;
        co_await engine::WaitUntil{[] { return !TimeController::IsGamePaused(); }};
        co_await engine::WaitSeconds{piece};
        Charge(_charge - 1);
        if (_charge == 0) {
            if (::PlayerCharacterVfx* vfx = PlayerVfx()) vfx->PlayerStopSpendCharge();
            _isChargeSpending = false;
        }
    }
}

void PlayerCharacterData::SetSuperPower() {
    const GameSettings* settings = GameManager::GameSettings();
    PlayerCharacter* player = LevelController::PlayerCharacter();
    if (!settings || !player) return;
    auto append = [this](WeaponBase* weapon, const ModifierList& added) {
        if (!weapon) return;
        ModifierList& record = GetOrCreateWeaponModifiers(weapon->WeaponName()).modifiers;
        record.insert(record.end(), added.begin(), added.end());
    };
    // The modifiers go into the records kept by weapon name, and the weapons are refreshed once,
    // after both records are complete.
    append(player->MushroomHandWeapon(), settings->SuperPowerHandModifiers());
    append(player->MushroomHatWeapon(), settings->SuperPowerHatModifiers());
    player->RefreshWeapons();
}

void PlayerCharacterData::UnsetSuperPower() {
    const GameSettings* settings = GameManager::GameSettings();
    PlayerCharacter* player = LevelController::PlayerCharacter();
    if (settings && player) {
        auto remove = [this](WeaponBase* weapon, const ModifierList& removed) {
            // GetOrCreateWeaponModifiers would otherwise create an empty record just to remove
            // nothing from it.
            if (!weapon || !HasWeaponModifiers(weapon->WeaponName())) return;
            ModifierList& record = GetOrCreateWeaponModifiers(weapon->WeaponName()).modifiers;
            for (const auto& modifier : removed) {
                // Shared pointers compare by address, and one entry is erased per listed modifier.
                // If the same object is in the record twice, once from super mode and once from
                // elsewhere, one entry remains.
                auto found = std::find(record.begin(), record.end(), modifier);
                if (found != record.end()) record.erase(found);
            }
        };
        remove(player->MushroomHandWeapon(), settings->SuperPowerHandModifiers());
        remove(player->MushroomHatWeapon(), settings->SuperPowerHatModifiers());
        player->RefreshWeapons();
    }
    OnChargeChanged.Raise(_charge);
}

HM_REGISTER_DERIVED(PlayerCharacterData, CharacterData);
