#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "characters/PlayerCharacter.h"
#include "combat/ProjectileBase.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "world/SpawnsRoot.h"

namespace combattest {

// The first level without its dummies: real settings, layers and walls (x ±6, z ±12). The
// player stands at (0, 0, -9) and shoots only what a test puts in front of it.
class CombatFixture : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootWithoutEnemies("Level_1_1");
        player = LevelController::PlayerCharacter();
        ASSERT_NE(player, nullptr);
        Frames(1);
        // It would shoot the tests' targets once its weapons unlock.
        player->SetEnabled(false);
    }

    // A dummy from its template with the given health, registered with the level.
    EnemyAIDummy* Dummy(const engine::Vector3& at, int health = 100, const std::string& name = "Dummy") {
        auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Dummy");
        engine::GameObject* object = engine::Instantiate(prefab, at, engine::Quat::Identity());
        object->SetName(name);
        auto* dummy = object->GetComponent<EnemyAIDummy>();
        dummy->MaxHealth(health);
        dummy->SetNewHealth(health, false, false);
        return dummy;
    }

    static engine::BoxCollider* Wall(const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* object = engine::GameObject::Create("TestWall");
        object->SetLayer(engine::LayerMask::NameToLayer("Wall"));
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A normal projectile of the player's, flying from `at` along `direction`.
    ProjectileBase* Shot(const engine::Vector3& at, const engine::Vector3& direction, int damage,
                         const ModifierList& modifiers = {}, std::shared_ptr<HeadshotToken> token = nullptr,
                         float speed = 20.0f) {
        auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Projectiles/Projectile");
        auto* projectile = engine::InstantiateAs<ProjectileBase>(prefab, at, engine::Quat::Identity());
        projectile->gameObject()->SetName("Projectile");  // as a weapon names it
        projectile->AddModifiers(modifiers);
        projectile->Init(player, direction, damage, speed, 1.0f, std::move(token));
        return projectile;
    }

    static int EffectsSpawned() { return SpawnsRoot::Get("Effects")->childCount(); }

    // Runs frames until the projectile is gone (at most `maxFrames`): destroyed, or out of the game
    // on its way back to its pool.
    void UntilGone(engine::ObjectRef<ProjectileBase> projectile, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && projectile && projectile->gameObject()->activeInHierarchy(); ++i)
            Frames(1);
    }

    PlayerCharacter* player = nullptr;
};

template <typename T, typename... Setters>
std::shared_ptr<T> Make(Setters... setters) {
    auto modifier = std::make_shared<T>();
    (setters(*modifier), ...);
    return modifier;
}

}  // namespace combattest
