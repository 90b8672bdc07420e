#pragma once

namespace engine {
class Transform;
}

class TransformExtensions {
public:
    // Local position zero, no local rotation, local scale one.
    static void ResetTransform(engine::Transform* transform);
    static void ResetScale(engine::Transform* transform);
};
