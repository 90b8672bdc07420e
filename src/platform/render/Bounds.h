#pragma once

#include <algorithm>

#include "platform/core/MathUtil.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& centerPoint, const Vector3& size) : center(centerPoint), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& low, const Vector3& high) {
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
    }
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& point) const {
        const Vector3 low = min(), high = max();
        return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
