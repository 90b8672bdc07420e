#pragma once

#include "platform/core/MathUtil.h"

namespace engine {
class Component;
}

// Vector helpers in the distorted metric (see DMathf).
class DVector3 {
public:
    // (x, y, 2z): a screen direction stretched into the world.
    static engine::Vector3 Distorted(const engine::Vector3& v);
    // (x, y, z/2).
    static engine::Vector3 InverseDistorted(const engine::Vector3& v);

    // sqrt(dx² + dy² + (dz/2)²). Objects are measured at the positions of their transforms
    // (a Transform is a Component too, so every pairing of characters, transforms and points works).
    static float Distance(const engine::Vector3& from, const engine::Vector3& to);
    static float Distance(const engine::Component* from, const engine::Component* to);
    static float Distance(const engine::Component* from, const engine::Vector3& to);

    // A joystick vector (a, b) laid on the ground: (a, 0, b).
    static engine::Vector3 ToXZVector3(const engine::Vector2& v);
};
