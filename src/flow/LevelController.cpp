/*
 * Runs the fight of a level through static state, from set-up to the open exit. Refresh prepares a
 * loaded scene: player data, boundary walls, reward shares and a first check for remaining
 * enemies. Registered characters report their deaths here; an enemy's death hands out its rewards
 * and restarts a short timer. When that timer finds the enemy list empty, a routine gathers the
 * pick-ups and then opens the exit. Walking into the exit raises OnLevelCompleted. The player's
 * data copy is kept from one level to the next until it is reset.
 */
#include "flow/LevelController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/Character.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "enemies/EnemyTriggerZone.h"
#include "flow/GameManager.h"
#include "flow/GameplayController.h"
#include "flow/Level.h"
#include "flow/StaticRoutines.h"
#include "flow/TimeController.h"
#include "pickups/ChargePickableBonus.h"
#include "pickups/CoinPickableBonus.h"
#include "pickups/HealthPickableBonus.h"
#include "pickups/LevelUpPickableBonus.h"
#include "pickups/PickableBonus.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tweens.h"
#include "presentation/AudioController.h"
#include "presentation/CameraController.h"
#include "presentation/SoundNames.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"
#include "ui/GameplayScreen.h"
#include "ui/UIController.h"
#include "util/Extensions.h"
#include "util/Utils.h"
#include "world/LevelEnder.h"
#include "world/LevelGround.h"

// Reaches LevelController's private statics as a friend. Statics outlive an engine instance, so
// Reset puts them back to their initial state before they can be used with the next one.
struct LevelControllerState {
    static void Reset() {
        LevelController::LevelSizeMin = engine::Vector3(0.0f);
        LevelController::LevelSizeMax = engine::Vector3(0.0f);
        LevelController::OnLevelCompleted.Clear();
        LevelController::_characters.clear();
        LevelController::_enemies.clear();
        LevelController::_playerCharacter.reset();
        LevelController::_levelEnder.reset();
        LevelController::_backWall.reset();
        LevelController::_allEnemiesDiedCheckTween = {};
        // Its drain routine ended with the previous engine.
        if (LevelController::_playerCharacterData)
            LevelController::_playerCharacterData->ForgetChargeSpendingRoutine();
        // Destroyed last, because the call above still needs the object.
        LevelController::_playerCharacterData.reset();
    }

    // Adds one "level" object to the dump. The ordered JSON type keeps keys in insertion order, so
    // the output layout follows the order of these statements. A level without an ender is
    // reported with exitOpen false.
    static void Dump(nlohmann::ordered_json& root) {
        auto vector = [](const engine::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); };
        nlohmann::ordered_json level;
        level["min"] = vector(LevelController::LevelSizeMin);
        level["max"] = vector(LevelController::LevelSizeMax);
        level["exitOpen"] = LevelController::_levelEnder && LevelController::_levelEnder->Open();
        level["characters"] = LevelController::_characters.size();
        level["enemies"] = LevelController::_enemies.size();
        root["level"] = std::move(level);
    }
};

namespace {
// The lambda runs during static initialization, so both hooks are in place without anyone calling
// into this class. The bool exists only to give the lambda something to initialize.
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&LevelControllerState::Reset);
    engine::StateDump::AddWriter(&LevelControllerState::Dump);
    return true;
}();
}  // namespace

// The order matters: enemies must have registered through AddCharacter by now, since the reward
// split counts _enemies, and PlayerCharacterData() creates the run's copy here if there is none
// yet. A missing player or ender is tolerated, and the steps that need it are skipped.
void LevelController::Refresh() {
    _playerCharacter = engine::FindObjectOfType<::PlayerCharacter>();
    if (!_playerCharacter) engine::Debug::LogError("The level has no player character");
    if (::PlayerCharacterData* data = PlayerCharacterData())
        GameplayController::UpdatePlayerLevelingData(data);
    _levelEnder = engine::FindObjectOfType<::LevelEnder>();
    if (_levelEnder) _levelEnder->UpdateLevelNum();
    SetBoundary();
    if (_playerCharacter) CameraController::Refresh(_playerCharacter->transform());
    SetLevelParametersToCharacters();
    // Covers a level that starts with no registered enemies: no death would ever trigger the check
    // there.
    CheckIfAllEnemiesDiedDelayed();
    // The cast yields null both for no screen and for a screen of another kind, so one test covers
    // both.
    if (auto* screen = dynamic_cast<GameplayScreen*>(UIController::CurrentScreen()))
        screen->RefreshJoystick();
}

// Without a usable ground collider this returns early, leaving the size corners and _backWall as
// they were.
void LevelController::SetBoundary() {
    LevelGround* ground = engine::FindObjectOfType<LevelGround>();
    engine::BoxCollider* groundBox = ground ? ground->BoxCollider() : nullptr;
    if (!groundBox) {
        engine::Debug::LogError("The level has no LevelGround with a box collider; it is not walled in");
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("=======WallsRoot=======");
    const engine::Bounds bounds = groundBox->bounds();
    LevelSizeMin = bounds.min();
    LevelSizeMax = bounds.max();
    const engine::Vector3 min = bounds.min(), max = bounds.max(), center = bounds.center;
    const float width = std::abs(min.x - max.x), depth = std::abs(min.z - max.z);

    // Two units thick, so each inner face lies on the ground's edge.
    struct Wall {
        const char* name;
        engine::Vector3 position, size;
    };
    // With a ground from x = -10 to x = 10, the left wall is centred at -11 and spans -12 to -10.
    // Walls are 10 units high around the ground's centre, so they reach 5 units above and below
    // it.
    const Wall walls[] = {
        {"leftWall", {min.x - 1.0f, center.y, center.z}, {2.0f, 10.0f, depth}},
        {"rightWall", {max.x + 1.0f, center.y, center.z}, {2.0f, 10.0f, depth}},
        {"frontWall", {center.x, center.y, min.z - 1.0f}, {width, 10.0f, 2.0f}},
        {"backWall", {center.x, center.y, max.z + 1.0f}, {width, 10.0f, 2.0f}},
    };
    const GameSettings* settings = GameManager::GameSettings();
    const int layer = engine::LayerMask::NameToLayer(settings ? settings->WallsLayerName() : "Wall");
    for (const Wall& wall : walls) {
        engine::GameObject* object = engine::GameObject::Create(wall.name);
        object->transform()->SetParent(root->transform());
        object->transform()->SetPosition(wall.position);
        // A negative index means the layer name was not found; the wall then stays on the layer it
        // was created with.
        if (layer >= 0) object->SetLayer(layer);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(wall.size);
        // Wrapping the name in std::string compares the text; comparing two char pointers would
        // compare addresses. The wall is remembered so that OnAllEnemiesDied can disable it.
        if (std::string(wall.name) == "backWall") _backWall = box;
    }
}

// Builds equal sets first, then spreads the healing, then deals the sets to the zones from the
// back. With 8 coins, one placed enemy and zones spawning 2 and 1, count is 4 and each set holds 2
// coins; zone 0 gets sets 3 and 2, zone 1 gets set 1, and set 0 is left over.
std::vector<std::vector<EnemyLevelBasedParameters>> LevelController::SplitRewards(
    const Level& level, int placedEnemies, const std::vector<int>& zoneSpawnCounts) {
    int count = placedEnemies;
    for (int spawns : zoneSpawnCounts) count += spawns;
    std::vector<std::vector<EnemyLevelBasedParameters>> perZone(zoneSpawnCounts.size());
    // Guards the divisions below against zero. The result still has one empty entry per zone, so
    // the caller can index it by zone.
    if (count <= 0) return perZone;

    std::vector<EnemyLevelBasedParameters> sets(count);
    for (int i = 0; i < count; ++i) {
        EnemyLevelBasedParameters& set = sets[i];
        set.coins = level.CoinsValue() / count;
        set.xp = level.ExperienceValue() / count;
        set.charge = level.ChargeValue() / count;
        set.maxHealthMultiplier = level.EnemyMaxHealthMultiplier();
        // The remainders go out only when there are exactly as many enemies as zones.
        if (i + 1 == count && i + 1 == static_cast<int>(zoneSpawnCounts.size())) {
            set.charge += level.ChargeValue() % count;
            set.coins += level.CoinsValue() % count;
            set.xp += level.ExperienceValue() % count;
        }
    }

    // Shuffling the indices picks distinct enemies for the healing without disturbing the order of
    // the sets themselves.
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    Hollowmere::Extensions::Shuffle(order);
    const int hearts = std::min(3, count);
    // At most three enemies carry healing, in equal parts: a recovery of 0.3 gives three of five
    // enemies 0.1 each, or both of two enemies 0.15 each. Since count is at least 1 here, hearts
    // is never zero.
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
    // Placed enemies keep their authored rewards; their sets go to nobody.
    const std::vector<EnemyTriggerZone*> zones = engine::FindObjectsOfType<EnemyTriggerZone>();
    std::vector<int> spawnCounts;
    for (EnemyTriggerZone* zone : zones) {
        // Spawn points are refreshed before they are counted, so the count matches what the zone
        // holds now.
        zone->RefreshSpawnPoints();
        spawnCounts.push_back(zone->SpawnEnemyCount());
    }
    std::vector<std::vector<EnemyLevelBasedParameters>> shares =
        SplitRewards(*level, static_cast<int>(_enemies.size()), spawnCounts);
    // zones, spawnCounts and shares run in parallel, so index i means the same zone in all three.
    // The sets are appended behind whatever the zone already holds.
    for (size_t i = 0; i < zones.size(); ++i) {
        auto& values = zones[i]->levelBasedValues;
        values.insert(values.end(), shares[i].begin(), shares[i].end());
    }
}

::PlayerCharacterData* LevelController::PlayerCharacterData() {
    // Creates the copy on first use, so changes during a run stay off the settings' asset. Health
    // is filled before OnEnable is called, and later calls return the same object.
    if (_playerCharacterData) return _playerCharacterData.get();
    const GameSettings* settings = GameManager::GameSettings();
    if (!settings || !settings->PlayerCharacterData()) return nullptr;
    _playerCharacterData = engine::Instantiate(settings->PlayerCharacterData());
    if (!_playerCharacterData) return nullptr;
    _playerCharacterData->SetCurrentHealth(_playerCharacterData->_maxHealth);
    _playerCharacterData->OnEnable();
    return _playerCharacterData.get();
}

void LevelController::ResetPlayerCharacterData() {
    // Destroys the copy, so a raw pointer obtained earlier from PlayerCharacterData() must not be
    // used afterwards.
    _playerCharacterData.reset();
}

void LevelController::AddCharacter(Character* character) {
    // A second registration would also subscribe the handlers twice, and one death would then pay
    // its rewards twice.
    if (std::find(_characters.begin(), _characters.end(), character) != _characters.end()) return;
    _characters.push_back(character);
    character->OnDie.Subscribe(&LevelController::OnCharacterDieHandler);
    character->OnCharacterDestroy.Subscribe(&LevelController::OnCharacterDestroyHandler);
    RefreshEnemyList();
}

void LevelController::RefreshEnemyList() {
    std::vector<engine::ObjectRef<Enemy>> enemies;
    for (Character* character : _characters) {
        if (auto* enemy = dynamic_cast<Enemy*>(character)) enemies.emplace_back(enemy);
    }
    _enemies = std::move(enemies);
}

// Also works for a character that has already died, because removal does nothing when the entry is
// gone.
void LevelController::OnCharacterDestroyHandler(Character* character) {
    Utils::RemoveIfContains(_characters, character);
}

// Takes the character off the list first, so the rebuild of the enemy list below no longer
// includes it.
void LevelController::OnCharacterDieHandler(Character* character, Character* /*killer*/) {
    Utils::RemoveIfContains(_characters, character);
    if (auto* enemy = dynamic_cast<Enemy*>(character)) {
        const engine::Vector3 position = enemy->transform()->position();
        if (enemy->RecoveryHealthPart() != 0.0f) SpawnHealth(position, enemy->RecoveryHealthPart());
        SpawnCoins(position, enemy->CoinsReward());
        SpawnChargePiece(position, enemy->ChargeReward());
        if (::PlayerCharacterData* data = PlayerCharacterData()) {
            if (data->AddExperience(enemy->ExperienceReward()))
                LevelUpPickableBonus::SpawnLevelUpPickableBonus(position);
        }
        // Scheduling before the rebuild is fine, since the check reads _enemies only when the
        // delay has passed.
        CheckIfAllEnemiesDiedDelayed();
        RefreshEnemyList();
        return;
    }
    // Reached by any registered character that is not an Enemy, not just by the player.
    GameplayController::ExitFromGame();
}

void LevelController::SpawnCoins(const engine::Vector3& position, int reward) {
    if (reward <= 0) return;
    const GameSettings* settings = GameManager::GameSettings();
    // With coins hidden, the reward goes straight to the wallet and the run's collected money,
    // with nothing to pick up.
    if (settings && !settings->IsShowCoins()) {
        if (Hollowmere::WalletDataManager* wallet = Hollowmere::Player::Wallet())
            wallet->Coins(wallet->Coins() + reward);
        if (::PlayerCharacterData* data = PlayerCharacterData()) data->AddCollectedMoney(reward);
        return;
    }
    // At least one coin is spawned, which also keeps the division below from dividing by zero.
    const int count = std::max(1, settings ? settings->ShowingCoinsCount() : 1);
    const int each = reward / count;
    CoinPickableBonus* luckyCoin = nullptr;
    const int lucky = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        CoinPickableBonus* coin = CoinPickableBonus::SpawnCoinWithAnimation(position, each);
        if (i == lucky) luckyCoin = coin;
    }
    // One random coin takes the remainder, so the total stays exact: a reward of 10 over 4 coins
    // gives 2 each, and the lucky one gets 2 + 10 - 8 = 4.
    if (luckyCoin) luckyCoin->CoinsValue(luckyCoin->CoinsValue() + reward - count * each);
}

void LevelController::SpawnHealth(const engine::Vector3& position, float part) {
    HealthPickableBonus::SpawnHealthWithAnimation(position, part);
}

void LevelController::SpawnChargePiece(const engine::Vector3& position, int value) {
    const GameSettings* settings = GameManager::GameSettings();
    // With charge hidden, the value is added to the player's data directly.
    if (settings && !settings->IsShowCharge()) {
        if (::PlayerCharacterData* data = PlayerCharacterData()) data->AddCharge(value);
        return;
    }
    ChargePickableBonus::SpawnChargeWithAnimation(position, value);
}

void LevelController::LockAllPickables() {
    for (PickableBonus* pickable : engine::FindObjectsOfType<PickableBonus>()) pickable->CanMove(false);
}

void LevelController::CheckIfAllEnemiesDiedDelayed() {
    // Killing the pending call makes each death restart the wait: deaths at 0 and 0.3 seconds lead
    // to a single check at 0.8.
    Utils::TryKill(_allEnemiesDiedCheckTween);
    _allEnemiesDiedCheckTween =
        engine::Tweens::DelayedCall(0.5f, &LevelController::CheckIfAllEnemiesDied, true);
}

void LevelController::CheckIfAllEnemiesDied() {
    if (_enemies.empty()) StaticRoutines::RunRoutine(OnAllEnemiesDied());
}

// A coroutine that spreads the end of the fight over many frames. Coins and hearts must be gone
// before level-ups are collected, and the exit opens only after those are gone too and the game is
// not paused.
engine::Routine LevelController::OnAllEnemiesDied() {
    CoinPickableBonus::CollectAll();
    HealthPickableBonus::CollectAll();
    // The camera shakes once, when the first gathered coin has reached the hero.
    const size_t coinsAtStart = CoinPickableBonus::All().size();
    bool shaken = false;
    while (!CoinPickableBonus::All().empty() || !HealthPickableBonus::All().empty()) {
        // With no coins at the start this can't be true, so a level without loose coins ends
        // without the shake.
        if (!shaken && CoinPickableBonus::All().size() < coinsAtStart) {
            CameraController::Shake(CameraShakePresets::ShakeType::CollectPickables);
            shaken = true;
        }
        co_await engine::NextFrame{};
    }
    LevelUpPickableBonus::CollectAll();
    co_await engine::WaitUntil{[] { return LevelUpPickableBonus::All().empty(); }};
    co_await engine::WaitUntil{[] { return !TimeController::IsGamePaused(); }};
    // Both references are tested after the waits, because the objects may have been destroyed in
    // the meantime.
    if (_levelEnder) _levelEnder->SetOpen(true);
    if (_backWall) _backWall->SetEnabled(false);
    co_await engine::WaitSeconds{0.5f};
    AudioController::PlaySound(SoundNames::HealingMagicSpell, 1.0f);
}

void LevelController::OnPlayerTriedExitLevel() {
    OnLevelCompleteHandler();
}

void LevelController::OnLevelCompleteHandler() {
    if (OnLevelCompleted.HasSubscribers()) OnLevelCompleted.Raise();
}
