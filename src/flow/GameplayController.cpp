#include "flow/GameplayController.h"

#include "characters/PlayerCharacterData.h"
#include <nlohmann/json.hpp>
#include "flow/LevelController.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"

struct GameplayControllerReset {
    static void Reset() {
        GameplayController::LevelNum = 0;
        GameplayController::currentLevel = nullptr;
        GameplayController::_episodes.clear();
        GameplayController::_currentEpisode = nullptr;
        GameplayController::_episodeStarted = false;
    }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&GameplayControllerReset::Reset);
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
}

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
    if (SceneIsBootstrap(name)) return;
    if (IsSceneIsMainMenu(name)) {
        LoadEpisodes();
        return;
    }

    bool fallback = false;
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

    if (LevelNum < 0 || LevelNum >= static_cast<int>(_currentEpisode->Levels.size())) {
        engine::Debug::LogError("Episode " + std::to_string(_currentEpisode->index) + " has no level " +
                                std::to_string(LevelNum) + "; the level is not set up");
        return;
    }
    currentLevel = &_currentEpisode->Levels[LevelNum];
    OnSceneLoaded();
}

void GameplayController::OnSceneLoaded() {
    if (!_episodeStarted) {
        _episodeStarted = true;
        OnEpisodeStarted();
    }
    LevelController::Refresh();
}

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
    // With a start-ability count above 0 in the episode's experience table, the ability offer is
    // scheduled here (2 s, real time) once the ability popup exists.
}

void GameplayController::StartEpisode(int episodeIndex) {
    LevelController::ResetPlayerCharacterData();
    if (_episodes.empty()) LoadEpisodes();
    for (Episode* episode : _episodes) {
        if (episode->index == episodeIndex) {
            StartEpisode(episode);
            return;
        }
    }
    engine::Debug::LogError("There is no episode with index " + std::to_string(episodeIndex));
}

void GameplayController::StartEpisode(Episode* episode) {
    SetCurrentEpisode(episode);
    LoadEpisodeLevelScene(episode, 0);
}

void GameplayController::RestartCurrentEpisode() {
    if (_currentEpisode) StartEpisode(_currentEpisode->index);
}

void GameplayController::LoadEpisodeLevelScene(Episode* episode, int levelNumber) {
    if (levelNumber < 0 || levelNumber >= static_cast<int>(episode->Levels.size())) {
        engine::Debug::LogError("Episode " + std::to_string(episode->index) + " has no level " +
                                std::to_string(levelNumber));
        return;
    }
    engine::SceneManager::LoadScene(episode->Levels[levelNumber].sceneName);
}

void GameplayController::LevelComplete() {
    if (!_currentEpisode) return;
    if (LevelNum + 1 == static_cast<int>(_currentEpisode->Levels.size())) {
        EpisodeCompleted();
        return;
    }
    LoadEpisodeLevelScene(_currentEpisode, LevelNum + 1);
}

void GameplayController::ExitFromGame() {
    EpisodeCompleted();
}

void GameplayController::EpisodeCompleted() {
    currentLevel = nullptr;
}

void GameplayController::UpdatePlayerLevelingData(PlayerCharacterData* data) {
    const LevelingExperienceData* table = _currentEpisode ? _currentEpisode->LevelingExperienceData : nullptr;
    if (!data || !table) return;
    int nextLevelExperience = data->NextLevelExperience();
    if (!table->TryGetNextLevelExperienceAmount(data->CurrentLevel(), nextLevelExperience))
        nextLevelExperience = data->NextLevelExperience();
    data->SetLevelingData(table->MaxLevel(), nextLevelExperience);
}

void GameplayController::LoadMainMenu() {
    engine::SceneManager::LoadScene(MAIN_MENU_SCENE_NAME);
}
