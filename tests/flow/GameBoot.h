#pragma once

#include <string>

#include "characters/Enemy.h"
#include "enemies/EnemyTriggerZone.h"
#include "flow/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "ui/LoaderScreen.h"
#include "ui/UIController.h"

namespace flowtest {

// An engine on the game's real content, started the way the game starts: the start-up phases
// around the first scene load.
class GameFixture : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return RealContentDir(); }

    // Without the interface unless asked: its start-of-episode offer pauses the game two seconds
    // into an episode and its loader holds every level load back half a second.
    void Boot(const std::string& firstScene = "Bootstrap", bool withInterface = false) {
        engine().RunStartup(engine::StartupPhase::AfterCodeLoaded);
        engine().RunStartup(engine::StartupPhase::BeforeFirstScene);
        if (!withInterface) RemoveInterface();
        engine::SceneManager::LoadSceneNow(firstScene);
        engine().RunStartup(engine::StartupPhase::AfterFirstScene);
    }

    // A level as it loads, less its enemies and the zones that would spawn them: a level whose
    // fight is over at once.
    void BootWithoutEnemies(const std::string& level) {
        Boot(level);
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) engine::DestroyImmediate(enemy->gameObject());
        for (EnemyTriggerZone* zone : engine::FindObjectsOfType<EnemyTriggerZone>())
            engine::DestroyImmediate(zone->gameObject());
        LevelController::SetEnemies({});
    }

    static void RemoveInterface() {
        if (auto* ui = engine::FindObjectOfType<UIController>()) engine::DestroyImmediate(ui->gameObject());
        if (auto* loader = engine::FindObjectOfType<LoaderScreen>())
            engine::DestroyImmediate(loader->gameObject());
    }

    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name; }

    // Runs frames until the condition holds; false if it never did within `maxFrames`.
    template <typename Condition>
    bool FramesUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
};

}  // namespace flowtest
