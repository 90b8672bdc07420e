#pragma once

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/Enemy.h"
#include "combat/CombatFixture.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/StateDump.h"

namespace enemiestest {

// The first level without its zones: the player stands at (0, 0, -9) and never fires.
class EnemiesFixture : public combattest::CombatFixture {
protected:
    template <typename T = Enemy>
    T* Spawn(const std::string& kind, const engine::Vector3& at) {
        auto* prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/" + kind);
        engine::GameObject* object = engine::Instantiate(prefab, at, engine::Quat::Identity());
        return object ? object->GetComponent<T>() : nullptr;
    }

    // An enemy whose own tree stays off, for tests that drive its AI directly.
    template <typename T = Enemy>
    T* SpawnQuiet(const std::string& kind, const engine::Vector3& at) {
        T* enemy = Spawn<T>(kind, at);
        if (auto* tree = enemy->template GetComponent<engine::BehaviorTree>()) tree->SetEnabled(false);
        return enemy;
    }

    // A rock of the obstacle layer, as the levels place them.
    static engine::BoxCollider* Rock(const engine::Vector3& at, const engine::Vector3& size) {
        engine::BoxCollider* box = Wall(at, size);
        box->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        return box;
    }

    // Overwrites authored fields of a loaded object, as its file would set them.
    static void Tune(engine::Serializable& object, const nlohmann::json& fields) {
        engine::LoadContext context("test");
        engine::TypeRegistry::ReadFields(object, *engine::TypeRegistry::Of(object), fields, context);
    }

    // The state dump as the game writes it.
    static nlohmann::ordered_json Dump() {
        nlohmann::ordered_json root;
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        return root;
    }

    static int PlayerHealth() { return Dump()["player"]["health"].get<int>(); }
};

}  // namespace enemiestest
