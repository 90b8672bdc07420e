#pragma once

#include <memory>

#include "characters/CharacterData.h"
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"
#include "pickups/PickableBonus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace pickuptest {

// A pick-up whose tuning a test sets; not pooled, so taking it destroys it.
class TestPickable : public PickableBonus {
public:
    void Tune(float distanceToCollect, float collectSpeed, float acceleration) {
        _distanceToCollect = distanceToCollect;
        _collectSpeed = collectSpeed;
        _acceleration = acceleration;
    }
    void UseCollider(engine::BoxCollider* collider) { _collider = collider; }
    int activations = 0;
    void Activate() override {
        ++activations;
        PickableBonus::Activate();
    }
};

// The first level of the real content with one enemy standing far off, so the fight is not over
// and nothing is gathered unless a test asks for it.
class PickupFixture : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootWithoutEnemies("Level_1_1");
        player = LevelController::PlayerCharacter();
        ASSERT_NE(player, nullptr);
        guard = MakeEnemy("Guard", {5.0f, 0.0f, 11.0f}, 1000);
        Frames(1);  // a frame's time, for steps taken between frames
    }

    static Enemy* MakeEnemy(const char* name, const engine::Vector3& position, int maxHealth) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* enemy = object->AddComponent<EnemyAIDummy>();
        auto data = std::make_unique<CharacterData>();
        data->_maxHealth = maxHealth;
        data->SetCurrentHealth(maxHealth);
        enemy->CharacterDataInstance(std::move(data));
        return enemy;
    }

    TestPickable* MakePickable(const engine::Vector3& position, float distance = 5.0f, float speed = 0.1f,
                               float acceleration = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("TestPickable");
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        auto* pickable = object->AddComponent<TestPickable>();
        pickable->Tune(distance, speed, acceleration);
        pickable->UseCollider(collider);
        pickable->OnSpawn();
        return pickable;
    }

    engine::Vector3 PlayerPosition() const { return player->transform()->position(); }

    PlayerCharacter* player = nullptr;
    Enemy* guard = nullptr;
};

}  // namespace pickuptest
