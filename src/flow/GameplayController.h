#pragma once

#include <string>
#include <vector>

#include "flow/Episode.h"
#include "flow/Level.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneManager.h"

class AbilityBase;
class PlayerCharacterData;

// Which episode and level are current; reacts to every scene load, starts, advances and ends
// episodes.
class GameplayController {
public:
    static constexpr const char* EPISODES_DIR = "Episodes/";
    static constexpr const char* MAIN_MENU_SCENE_NAME = "MainMenu";
    static constexpr const char* BOOTSTRAP_SCENE_NAME = "Bootstrap";
    // How many abilities an offer holds, and the real-time wait before the start-of-episode one.
    static constexpr int OFFERED_ABILITIES_COUNT = 3;
    static constexpr float START_ABILITY_OFFER_DELAY = 2.0f;

    // Raised after an ability was given to the player.
    static inline engine::Event<AbilityBase*> OnPlayerPickedAbility;

    // Position of the current level in CurrentEpisode()->Levels.
    static inline int LevelNum = 0;
    // The current level's record; null once an episode has ended.
    static inline Level* currentLevel = nullptr;

    static Episode* CurrentEpisode() { return _currentEpisode; }
    // Storing a different episode logs it; the same one changes nothing.
    static void CurrentEpisode(Episode* episode);
    // All episodes, read again each time the main menu loads.
    static const std::vector<Episode*>& Episodes() { return _episodes; }
    // Whether the current episode's start actions have run.
    static bool EpisodeStarted() { return _episodeStarted; }

    // Start-up: listens to scene loads and to the running level's completion.
    static void Init();

    static void StartEpisode(int episodeIndex);
    static void StartEpisode(Episode* episode);
    static void RestartCurrentEpisode();
    static void LevelComplete();
    static void ExitFromGame();
    static void LoadMainMenu();
    // The player's max level and next-level experience from the episode's experience table.
    static void UpdatePlayerLevelingData(PlayerCharacterData* data);

    // Opens the ability offer with abilities from the episode's pool.
    static void PlayerCanTakeNewAbility();
    static std::vector<AbilityBase*> GetNewLevelAbilitiesToPick();
    static void HandleAbilityPicked(AbilityBase* ability);
    static void AddAbilityToPlayer(AbilityBase* ability);
    // The current episode's pool by position; null outside it.
    static AbilityBase* GetAbilityByIndex(int index);
    static int GetAbilitiesCount();

private:
    friend struct GameplayControllerReset;

    static void OnAnySceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    static void OnSceneLoaded();
    static Episode* FindEpisodeWithScene(const std::string& sceneName);
    static void SetCurrentEpisode(Episode* episode);
    static void LoadEpisodes();
    static void LoadEpisodeLevelScene(Episode* episode, int levelNumber);
    static void OnEpisodeStarted();
    static void EpisodeCompleted();
    static void UnloadCurrentEpisode();
    static bool SceneIsBootstrap(const std::string& sceneName);
    static bool IsSceneIsMainMenu(const std::string& sceneName);

    static inline std::vector<Episode*> _episodes;
    static inline Episode* _currentEpisode = nullptr;
    static inline bool _episodeStarted = false;
};
