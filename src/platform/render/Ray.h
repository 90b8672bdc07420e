#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

// A half line: an origin and a unit direction.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(Vec3::Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
