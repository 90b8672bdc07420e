/*
 * Drives the game from scene to scene and keeps the current episode and level in static state. A
 * loaded scene arrives in OnAnySceneLoaded, which shows the right screen, works out the episode
 * and level from the scene's name and then refreshes LevelController. A finished level comes back
 * through LevelComplete, which loads the next scene or ends the episode. Ability offers run beside
 * this: a popup is filled from the episode's pool, and the pick is added to the player. Init must
 * run before the first scene loads, or that scene's event is missed.
 */
#include "flow/GameplayController.h"

#include <nlohmann/json.hpp>

#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/LevelController.h"
#include "flow/StaticRoutines.h"
#include "pickups/LevelUpPickableBonus.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "presentation/AudioController.h"
#include "ui/ExitFromEpisodePopup.h"
#include "ui/GameplayScreen.h"
#include "ui/LoaderScreen.h"
#include "ui/MainMenuScreen.h"
#include "ui/PickAbilityPopup.h"
#include "ui/UIController.h"

struct GameplayControllerReset {
    static void Reset() {
        GameplayController::LevelNum = 0;
        // This and `_currentEpisode` point to episode data, so they are cleared together with the
        // list.
        GameplayController::currentLevel = nullptr;
        GameplayController::_episodes.clear();
        GameplayController::_currentEpisode = nullptr;
        GameplayController::_episodeStarted = false;
        GameplayController::OnPlayerPickedAbility.Clear();
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&GameplayControllerReset::Reset);
    // The lambda reads the state when a dump is written, not when it is registered. With no
    // episode the entry is null, which keeps it apart from an episode whose index is -1.
    engine::StateDump::AddWriter([](nlohmann::ordered_json& root) {
        Episode* episode = GameplayController::CurrentEpisode();
        root["episode"] = episode ? nlohmann::ordered_json(episode->index) : nlohmann::ordered_json(nullptr);
        root["levelNum"] = GameplayController::LevelNum;
    });
    return true;
}();
}  // namespace

void GameplayController::Init() {
    engine::SceneManager::sceneLoaded().Subscribe(&GameplayController::OnAnySceneLoaded);
    LevelController::OnLevelCompleted.Subscribe(&GameplayController::LevelComplete);
    LevelUpPickableBonus::OnPlayerCanTakeNewAbility.Subscribe(&GameplayController::PlayerCanTakeNewAbility);
}

// Only stores and logs the change; SetCurrentEpisode is the way in that also clears the started
// flag.
void GameplayController::CurrentEpisode(Episode* episode) {
    if (episode == _currentEpisode) return;
    _currentEpisode = episode;
    engine::Debug::Log("Current Episode: " + std::to_string(episode ? episode->index : -1));
}

bool GameplayController::SceneIsBootstrap(const std::string& sceneName) {
    return sceneName == BOOTSTRAP_SCENE_NAME;
}

bool GameplayController::IsSceneIsMainMenu(const std::string& sceneName) {
    return sceneName == MAIN_MENU_SCENE_NAME;
}

void GameplayController::OnAnySceneLoaded(const engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
    const std::string& name = scene.name;
    engine::Debug::Log("Scene loaded: " + name);
    // The bootstrap scene only leads on to the menu, so it gets no screen, music or level.
    if (SceneIsBootstrap(name)) return;
    if (IsSceneIsMainMenu(name)) {
        // The list is read afresh on each visit to the menu.
        LoadEpisodes();
        UIController::ShowScreen<MainMenuScreen>();
        AudioController::KeepMusicPlaying(AudioController::MenuMusic);
        return;
    }
    UIController::ShowScreen<GameplayScreen>();
    AudioController::KeepMusicPlaying(AudioController::LevelMusic);

    // Set when the scene belongs to no episode. The search by name below would then fail, so it is
    // skipped and level 0 of the first episode is used.
    bool fallback = false;
    // StartEpisode has normally set the episode before its scene loads.
    if (!_currentEpisode) {
        // A level started directly (not from the main menu) finds the episodes itself.
        if (_episodes.empty()) LoadEpisodes();
        if (Episode* owner = FindEpisodeWithScene(name)) {
            SetCurrentEpisode(owner);
        } else {
            engine::Debug::LogWarning(
                "Current scene doesnt exist in any of Episodes! Assuming it is Episode 1 Level 0...");
            LevelNum = 0;
            if (_episodes.empty()) {
                engine::Debug::LogError("There are no episodes in " + std::string(EPISODES_DIR) +
                                        "; the level cannot be placed in one");
                return;
            }
            SetCurrentEpisode(_episodes.front());
            fallback = true;
        }
    }

    if (!fallback) {
        const auto& levels = _currentEpisode->Levels;
        // The level number comes from the loaded scene, not from a counter, so it is right however
        // the scene was reached. If a scene name occurs twice in the episode, the first position
        // counts.
        int found = -1;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].sceneName == name) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found < 0) {
            engine::Debug::LogError("Scene " + name + " is not a level of the current episode " +
                                    std::to_string(_currentEpisode->index) + "; the level is not set up");
            return;
        }
        LevelNum = found;
        engine::Debug::Log("Current episode level: " + std::to_string(LevelNum));
    }

    // Needed for the fallback, where the first episode may have no levels at all; a number found
    // by name is in range already.
    if (LevelNum < 0 || LevelNum >= static_cast<int>(_currentEpisode->Levels.size())) {
        engine::Debug::LogError("Episode " + std::to_string(_currentEpisode->index) + " has no level " +
                                std::to_string(LevelNum) + "; the level is not set up");
        return;
    }
    // Points into the episode's vector, so adding or removing levels would leave it dangling.
    currentLevel = &_currentEpisode->Levels[LevelNum];
    OnSceneLoaded();
}

void GameplayController::OnSceneLoaded() {
    // The flag is set before the call and cleared when SetCurrentEpisode switches episodes, so
    // later levels of the same episode do not run the start step again.
    if (!_episodeStarted) {
        _episodeStarted = true;
        OnEpisodeStarted();
    }
    // Runs last, once `currentLevel` and `LevelNum` describe the new scene.
    LevelController::Refresh();
}

// Searches in list order, so a scene used by two episodes belongs to the earlier one. Returns null
// if no episode has it.
Episode* GameplayController::FindEpisodeWithScene(const std::string& sceneName) {
    for (Episode* episode : _episodes) {
        for (const Level& level : episode->Levels) {
            if (level.sceneName == sceneName) return episode;
        }
    }
    return nullptr;
}

void GameplayController::SetCurrentEpisode(Episode* episode) {
    if (_currentEpisode && _currentEpisode == episode) return;
    // The old episode is handled before the pointer changes, since UnloadCurrentEpisode reads its
    // name from `_currentEpisode` without a null check.
    if (_currentEpisode) UnloadCurrentEpisode();
    CurrentEpisode(episode);
    _episodeStarted = false;
}

void GameplayController::UnloadCurrentEpisode() {
    engine::Debug::Log("Unloading current episode " + _currentEpisode->name());
}

void GameplayController::LoadEpisodes() {
    _episodes = engine::Resources::LoadAll<Episode>(EPISODES_DIR);
}

void GameplayController::OnEpisodeStarted() {
    const LevelingExperienceData* table = _currentEpisode ? _currentEpisode->LevelingExperienceData : nullptr;
    // No table, or a start count of zero or less, means no offer at the start.
    if (!table || table->StartAbilitiesCount() <= 0) return;
    // The lambda captures nothing on purpose: it is destroyed once this statement ends, while the
    // routine lives on, so a captured value would be gone after the wait. The offer therefore uses
    // the episode that is current when the delay is over.
    StaticRoutines::RunRoutine([]() -> engine::Routine {
        // Real time: the offer comes even while the game is paused.
        co_await engine::WaitRealSeconds{START_ABILITY_OFFER_DELAY};
        PlayerCanTakeNewAbility();
    }());
}

// Returns at most what the pool can give; an empty list tells the caller to show no popup.
std::vector<AbilityBase*> GameplayController::GetNewLevelAbilitiesToPick() {
    const AbilityPool* pool = _currentEpisode ? _currentEpisode->abilityPool : nullptr;
    if (!pool) {
        engine::Debug::LogWarning("The current episode has no ability pool; nothing is offered");
        return {};
    }
    return pool->PickDependOnExisting(OFFERED_ABILITIES_COUNT);
}

// Reached both from the start-of-episode routine and from the pickup event, so both kinds of offer
// follow the same rules.
void GameplayController::PlayerCanTakeNewAbility() {
    std::vector<AbilityBase*> offer = GetNewLevelAbilitiesToPick();
    // A popup with nothing to accept would hold the pause for good.
    if (offer.empty()) {
        engine::Debug::Log("No ability is left to offer");
        return;
    }
    if (PickAbilityPopup* popup = UIController::ShowPopup<PickAbilityPopup>()) popup->Init(offer);
}

void GameplayController::HandleAbilityPicked(AbilityBase* ability) {
    AddAbilityToPlayer(ability);
}

void GameplayController::AddAbilityToPlayer(AbilityBase* ability) {
    PlayerCharacter* player = LevelController::PlayerCharacter();
    // Without a player in the level the pick is dropped, and no event is raised.
    if (!ability || !player) return;
    player->AddAbility(ability);
    // Raised after the ability has been added, so listeners already find it on the player.
    OnPlayerPickedAbility.Raise(ability);
    engine::Debug::Log("Player picked ability: " + ability->name());
}

AbilityBase* GameplayController::GetAbilityByIndex(int index) {
    const AbilityPool* pool = _currentEpisode ? _currentEpisode->abilityPool : nullptr;
    // Valid indices run from 0 to GetAbilitiesCount() - 1; anything else, or no pool, gives null.
    if (!pool || index < 0 || index >= static_cast<int>(pool->abilities.size())) return nullptr;
    return pool->abilities[static_cast<size_t>(index)];
}

int GameplayController::GetAbilitiesCount() {
    const AbilityPool* pool = _currentEpisode ? _currentEpisode->abilityPool : nullptr;
    return pool ? static_cast<int>(pool->abilities.size()) : 0;
}

void GameplayController::StartEpisode(int episodeIndex) {
    // Player data is reset before the episode is looked up, so this happens even when the index is
    // unknown.
    LevelController::ResetPlayerCharacterData();
    if (_episodes.empty()) LoadEpisodes();
    for (Episode* episode : _episodes) {
        // Compares the episode's own `index` field, not its position in the list.
        if (episode->index == episodeIndex) {
            StartEpisode(episode);
            return;
        }
    }
    engine::Debug::LogError("There is no episode with index " + std::to_string(episodeIndex));
}

// Takes the episode as given, without a null check, and leaves the player data alone; the overload
// with an index does the reset.
void GameplayController::StartEpisode(Episode* episode) {
    SetCurrentEpisode(episode);
    LoadEpisodeLevelScene(episode, 0);
}

void GameplayController::RestartCurrentEpisode() {
    // Goes by index instead of passing the pointer, so that the player data is reset too.
    if (_currentEpisode) StartEpisode(_currentEpisode->index);
}

void GameplayController::LoadEpisodeLevelScene(Episode* episode, int levelNumber) {
    // Also covers an episode without levels, where level 0 is already out of range.
    if (levelNumber < 0 || levelNumber >= static_cast<int>(episode->Levels.size())) {
        engine::Debug::LogError("Episode " + std::to_string(episode->index) + " has no level " +
                                std::to_string(levelNumber));
        return;
    }
    LoaderScreen::LoadScene(episode->Levels[levelNumber].sceneName, true);
}

void GameplayController::LevelComplete() {
    if (!_currentEpisode) return;
    // Level numbers start at 0: with five levels, finishing number 4 ends the episode, while
    // finishing number 3 loads number 4.
    if (LevelNum + 1 == static_cast<int>(_currentEpisode->Levels.size())) {
        EpisodeCompleted();
        return;
    }
    LoadEpisodeLevelScene(_currentEpisode, LevelNum + 1);
}

void GameplayController::ExitFromGame() {
    // Leaving early takes the same path as finishing the last level, so both end in the same
    // popup.
    EpisodeCompleted();
}

void GameplayController::EpisodeCompleted() {
    // Cleared before the popup opens, so code that runs from it finds no current level. The
    // episode stays set, which RestartCurrentEpisode relies on.
    currentLevel = nullptr;
    UIController::ShowPopup<ExitFromEpisodePopup>();
}

void GameplayController::UpdatePlayerLevelingData(PlayerCharacterData* data) {
    const LevelingExperienceData* table = _currentEpisode ? _currentEpisode->LevelingExperienceData : nullptr;
    if (!data || !table) return;
    int nextLevelExperience = data->NextLevelExperience();
    // If the table has no amount for this level, the value is read from the data again, so the
    // player's present target stays whatever the call left in the variable.
    if (!table->TryGetNextLevelExperienceAmount(data->CurrentLevel(), nextLevelExperience))
        nextLevelExperience = data->NextLevelExperience();
    data->SetLevelingData(table->MaxLevel(), nextLevelExperience);
}

void GameplayController::LoadMainMenu() {
    // Popups are closed before the scene change, so none of them is left open over the menu.
    UIController::CloseAllPopups();
    LoaderScreen::LoadScene(MAIN_MENU_SCENE_NAME, false);
}
