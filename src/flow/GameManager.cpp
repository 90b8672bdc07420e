/*
 * Hooks the game's start into the engine: a static initializer registers the start-up steps and
 * the reset before the engine runs them. BeforeInit then loads the settings, starts the flow, UI
 * and audio controllers, and creates the pools listed in the settings. The settings pointer is
 * shared by the whole game through a static getter.
 */
#include "flow/GameManager.h"

#include "flow/GameplayController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "presentation/AudioController.h"
#include "ui/UIController.h"

struct GameManagerReset {
    static void Reset() { GameManager::_gameSettings = nullptr; }
};

namespace {
const bool g_registered = [] {
    engine::Engine::RegisterStaticReset(&GameManagerReset::Reset);
    engine::Engine::RegisterStartup(engine::StartupPhase::BeforeFirstScene, &GameManager::BeforeInit);
    engine::Engine::RegisterStartup(engine::StartupPhase::AfterFirstScene, &GameManager::Init);
    return true;
}();
}  // namespace

void GameManager::BeforeInit() {
    // Comes first, because the pools below are read from these settings.
    SetGameSettings(engine::Resources::Load<::GameSettings>(SettingsPath));
    engine::Time::targetFrameRate = 60;
    GameplayController::Init();
    UIController::Init();
    AudioController::Init();
    engine::Tweens::SetCapacity(250, 200);
    // Without settings the loop runs over an empty list. The conditional yields a copy of the
    // list, which lives until the loop ends.
    for (engine::Prefab* pool : _gameSettings ? _gameSettings->Pools() : std::vector<engine::Prefab*>{}) {
        if (pool) engine::Instantiate(pool);
    }
}

void GameManager::Awake() {
    if (GameManager* instance = Instance()) instance->gameObject()->SetTag("GameManager");
}

HM_REGISTER(GameManager);
