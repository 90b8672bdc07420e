/*
 * Boots an engine on the physics fixture content and gives tests short builders for colliders and
 * character controllers. The builders share one path: an object is created, placed and put on its
 * layer, then the component is added and sized. They hand back the component, from which a test
 * reaches the object and its transform. Nothing advances by itself: a test builds or changes its
 * scene, then calls FixedSteps to let the engine run.
 */
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// Layers of tests/fixtures/physics/layers.json.
inline constexpr int kWall = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kObstacle = 11;

// An engine on the physics fixture content, with builders for the scenes the tests set up in code.
class PhysicsFixture : public EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("physics"); }

    // One frame of exactly one fixed step.
    void FixedSteps(int count) {
        // The frame time equals the fixed step, so a test can count physics steps by counting
        // calls; a zero count does nothing.
        for (int i = 0; i < count; ++i) engine().Step(Time::fixedDeltaTime);
    }

    static GameObject* Object(const std::string& name, const Vector3& position, int layer) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->SetLayer(layer);
        return object;
    }
    static BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                            bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius, int layer = 0,
                                  bool trigger = false) {
        auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // A controller standing with its feet at `feet`.
    static CharacterController* Controller(const std::string& name, const Vector3& feet, int layer = kPlayer,
                                           float radius = 0.5f, float height = 2.0f) {
        auto* controller = Object(name, feet, layer)->AddComponent<CharacterController>();
        controller->SetRadius(radius);
        controller->SetHeight(height);
        // The centre is local to the object, so half the height puts the capsule's bottom at the
        // object's position. With the default height of 2 the centre is 1 above the feet.
        controller->SetCenter({0.0f, height * 0.5f, 0.0f});
        return controller;
    }
};

}  // namespace engine::testing
