#pragma once

#include <memory>
#include <vector>

#include "characters/EnemyLevelBasedParameters.h"
#include "characters/PlayerCharacterData.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class BoxCollider;
}

class Character;
class Enemy;
class Level;
class LevelEnder;
class PlayerCharacter;
class PlayerCharacterData;

// The level being played: its characters and living enemies, its size and walls, the split of
// its rewards, the end of the fight and the walk into the open exit.
class LevelController {
public:
    // Corners of the ground's collider bounds, set when the level is set up.
    static inline engine::Vector3 LevelSizeMin{0.0f};
    static inline engine::Vector3 LevelSizeMax{0.0f};

    // Raised when the player walks into the open exit.
    static inline engine::Event<> OnLevelCompleted;

    // Every registered character of the level, the player included.
    static const std::vector<Character*>& Characters() { return _characters; }
    // The registered characters that are enemies, rebuilt whenever one registers or dies. An enemy
    // destroyed without dying reads as null here until the next rebuild.
    static const std::vector<engine::ObjectRef<Enemy>>& Enemies() { return _enemies; }
    static void SetEnemies(std::vector<engine::ObjectRef<Enemy>> enemies) { _enemies = std::move(enemies); }
    static ::PlayerCharacter* PlayerCharacter() { return _playerCharacter.get(); }
    // The player's data for the run: a copy of the settings' asset, made on first use and kept
    // across the episode's levels. Null when the settings name no player data.
    static ::PlayerCharacterData* PlayerCharacterData();
    // Drops the run's copy; the next access makes a fresh one.
    static void ResetPlayerCharacterData();

    // Sets the level up after its scene has loaded, before its objects' first frame.
    static void Refresh();
    // Registers a character once.
    static void AddCharacter(Character* character);
    // The exit calls this when the player walks in while it is open.
    static void OnPlayerTriedExitLevel();
    // Stops every pick-up of the scene where it is, so none flies on while the episode reloads.
    static void LockAllPickables();

    // The level's totals split into one set per enemy: `placedEnemies` enemies of the scene and
    // one per spawn point of each zone. Entry z holds, in the order it receives them, the sets that
    // zone z is given; the sets of placed enemies go to nobody.
    static std::vector<std::vector<EnemyLevelBasedParameters>> SplitRewards(
        const Level& level, int placedEnemies, const std::vector<int>& zoneSpawnCounts);

private:
    friend struct LevelControllerState;

    static void SetBoundary();
    static void SetLevelParametersToCharacters();
    static void RefreshEnemyList();
    static void OnCharacterDieHandler(Character* character, Character* killer);
    static void OnCharacterDestroyHandler(Character* character);
    static void CheckIfAllEnemiesDiedDelayed();
    static void CheckIfAllEnemiesDied();
    static engine::Routine OnAllEnemiesDied();
    static void OnLevelCompleteHandler();
    static void SpawnCoins(const engine::Vector3& position, int reward);
    static void SpawnHealth(const engine::Vector3& position, float part);
    static void SpawnChargePiece(const engine::Vector3& position, int value);

    static inline std::vector<Character*> _characters;
    static inline std::vector<engine::ObjectRef<Enemy>> _enemies;
    static inline engine::ObjectRef<::PlayerCharacter> _playerCharacter;
    static inline engine::ObjectRef<::LevelEnder> _levelEnder;
    // The wall beyond the far edge; it goes when the fight is over.
    static inline engine::ObjectRef<engine::BoxCollider> _backWall;
    static inline engine::TweenHandle _allEnemiesDiedCheckTween;
    static inline std::unique_ptr<::PlayerCharacterData> _playerCharacterData;
};
