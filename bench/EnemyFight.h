#pragma once

#include <iterator>
#include <string>

#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/WeaponBase.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

namespace bench {

// The fight the enemy benchmarks measure: Level_2_3 with every enemy kind up to `enemies` in all,
// each one after a hero who stands, never fires and never dies.
struct EnemyFight {
    static constexpr const char* kLevel = "Level_2_3";
    static constexpr int kUnharmedHealth = 1000000000;
    static constexpr const char* kKinds[] = {"Bat",    "Bat Small",       "Ghost",
                                             "Cactus", "Skeleton Archer", "Dummy"};
    // Long enough for the episode's start offer, which comes two real seconds in and pauses the game.
    static constexpr int kOfferFrames = 150;

    // Loads the level on `engine` (started, with no scene yet) and fills it with enemies.
    static void Start(engine::Engine& engine, int enemies, bool weaponsFire = true) {
        engine.RunStartup(engine::StartupPhase::AfterCodeLoaded);
        engine.RunStartup(engine::StartupPhase::BeforeFirstScene);
        engine::SceneManager::LoadSceneNow(kLevel);
        engine.RunStartup(engine::StartupPhase::AfterFirstScene);
        engine.RunFrames(2);
        LevelController::PlayerCharacter()->SetEnabled(false);
        PlayerCharacterData* data = LevelController::PlayerCharacterData();
        data->_maxHealth = kUnharmedHealth;
        data->SetCurrentHealth(kUnharmedHealth);
        // The level's own enemies count towards the total.
        for (int i = 0, count = static_cast<int>(LevelController::Enemies().size()); count < enemies;
             ++i, ++count) {
            auto* prefab = engine::Resources::Load<engine::Prefab>(std::string("Prefabs/Enemies/") +
                                                                   kKinds[i % std::size(kKinds)]);
            const engine::Vector3 at(engine::Random::Range(-5.0f, 5.0f), 0.0f,
                                     engine::Random::Range(-8.0f, 13.0f));
            engine::Instantiate(prefab, at, engine::Quat::Identity());
        }
        engine.RunFrames(1);
        for (const auto& enemy : LevelController::Enemies()) {
            if (!enemy) continue;
            enemy->SetPlayerFound();
            if (weaponsFire) continue;
            for (const auto& weapon : enemy->Weapons())
                if (weapon) weapon->CanFire(false);
        }
    }

    // Runs past the start offer and sends it away unanswered, so the fight goes on.
    static void DismissStartOffer(engine::Engine& engine) {
        engine.RunFrames(kOfferFrames);
        while (Popup* offer = UIController::CurrentPopup()) offer->CloseImmediately();
    }
};

}  // namespace bench
