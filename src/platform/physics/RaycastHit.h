#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// What a ray or line cast hit first.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
