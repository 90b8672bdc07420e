#pragma once

#include "platform/core/MathUtil.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

// Facing angles on the ground plane (not distorted).
class DQuaternion {
public:
    // Degrees 0..180 between the transform's forward and the direction to the target, both flattened
    // onto the horizontal plane, so height differences do not count.
    static float Angle(const engine::Transform* from, const engine::Vector3& target);
    // The target's transform position (a character or a transform).
    static float Angle(const engine::Transform* from, const engine::Component* target);
};
