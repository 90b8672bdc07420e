#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Transform;

// One collider that a character controller ran into during CharacterController::Move, passed to
// OnControllerColliderHit of the controller's components.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // Direction of the motion when the hit happened, and how far the controller had travelled.
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;

    // The hit collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
