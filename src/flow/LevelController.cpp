#include "flow/LevelController.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "flow/GameManager.h"
#include "flow/GameplayController.h"
#include "flow/Level.h"
#include "flow/StaticRoutines.h"
#include "flow/TimeController.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "util/Extensions.h"
#include "util/Utils.h"

struct LevelControllerState {
    static void Reset() {
        LevelController::LevelSizeMin = engine::Vector3(0.0f);
        LevelController::LevelSizeMax = engine::Vector3(0.0f);
        LevelController::OnLevelCompleted.Clear();
        LevelController::_characters.clear();
        LevelController::_enemies.clear();
        LevelController::_playerCharacter.reset();
        LevelController::_levelEnder.reset();
    }

    static void Dump(nlohmann::ordered_json& root) {
        auto vector = [](const engine::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); };
        nlohmann::ordered_json level;
        level["min"] = vector(LevelController::LevelSizeMin);
        level["max"] = vector(LevelController::LevelSizeMax);
        level["exitOpen"] = false;
        level["characters"] = LevelController::_characters.size();
        level["enemies"] = LevelController::_enemies.size();
        root["level"] = std::move(level);
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&LevelControllerState::Reset);
    engine::StateDump::AddWriter(&LevelControllerState::Dump);
    return true;
}();
}  // namespace

void LevelController::Refresh() {
    _playerCharacter = engine::FindObjectOfType<::PlayerCharacter>();
    SetBoundary();
    SetLevelParametersToCharacters();
    CheckIfAllEnemiesDiedDelayed();
}

void LevelController::SetBoundary() {}

std::vector<std::vector<EnemyLevelBasedParameters>> LevelController::SplitRewards(
    const Level& level, int placedEnemies, const std::vector<int>& zoneSpawnCounts) {
    int count = placedEnemies;
    for (int spawns : zoneSpawnCounts) count += spawns;
    std::vector<std::vector<EnemyLevelBasedParameters>> perZone(zoneSpawnCounts.size());
    if (count <= 0) return perZone;

    std::vector<EnemyLevelBasedParameters> sets(count);
    for (int i = 0; i < count; ++i) {
        EnemyLevelBasedParameters& set = sets[i];
        set.coins = level.CoinsValue() / count;
        set.xp = level.ExperienceValue() / count;
        set.charge = level.ChargeValue() / count;
        set.maxHealthMultiplier = level.EnemyMaxHealthMultiplier();
        // The remainders go out only when every zone has exactly one enemy and none is placed.
        if (i + 1 == count && i + 1 == static_cast<int>(zoneSpawnCounts.size())) {
            set.charge += level.ChargeValue() % count;
            set.coins += level.CoinsValue() % count;
            set.xp += level.ExperienceValue() % count;
        }
    }

    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    Hollowmere::Extensions::Shuffle(order);
    const int hearts = std::min(3, count);
    for (int i = 0; i < hearts; ++i) sets[order[i]].recoveryHealthPart = level.HealthRecovery() / hearts;

    for (size_t zone = 0; zone < zoneSpawnCounts.size(); ++zone) {
        for (int spawn = 0; spawn < zoneSpawnCounts[zone]; ++spawn) {
            perZone[zone].push_back(sets.back());
            sets.pop_back();
        }
    }
    return perZone;
}

void LevelController::SetLevelParametersToCharacters() {
    const Level* level = GameplayController::currentLevel;
    if (!level) return;
    // The spawning zones of the scene take their shares here once zones exist; with none, every
    // set belongs to a placed enemy, which keeps its authored rewards.
    SplitRewards(*level, static_cast<int>(_enemies.size()), {});
}

void LevelController::AddCharacter(Character* character) {
    if (std::find(_characters.begin(), _characters.end(), character) != _characters.end()) return;
    _characters.push_back(character);
    character->OnDie.Subscribe(&LevelController::OnCharacterDieHandler);
    character->OnCharacterDestroy.Subscribe(&LevelController::OnCharacterDestroyHandler);
    RefreshEnemyList();
}

void LevelController::RefreshEnemyList() {
    std::vector<Enemy*> enemies;
    for (Character* character : _characters) {
        if (auto* enemy = dynamic_cast<Enemy*>(character)) enemies.push_back(enemy);
    }
    _enemies = std::move(enemies);
}

void LevelController::OnCharacterDestroyHandler(Character* character) { Utils::RemoveIfContains(_characters, character); }

void LevelController::OnCharacterDieHandler(Character* character, Character* /*killer*/) {
    Utils::RemoveIfContains(_characters, character);
    if (dynamic_cast<Enemy*>(character)) {
        CheckIfAllEnemiesDiedDelayed();
        RefreshEnemyList();
        return;
    }
    GameplayController::ExitFromGame();
}

void LevelController::CheckIfAllEnemiesDiedDelayed() {}

void LevelController::CheckIfAllEnemiesDied() {
    if (_enemies.empty()) StaticRoutines::RunRoutine(OnAllEnemiesDied());
}

engine::Routine LevelController::OnAllEnemiesDied() {
    co_await engine::WaitUntil{[] { return !TimeController::IsGamePaused(); }};
    co_await engine::WaitSeconds{0.5f};
}

void LevelController::OnPlayerTriedExitLevel() { OnLevelCompleteHandler(); }

void LevelController::OnLevelCompleteHandler() {
    if (OnLevelCompleted.HasSubscribers()) OnLevelCompleted.Raise();
}
