#pragma once

// The physics module owns the engine's box type; until it is part of the build, this header keeps
// an identical stand-in so renderers can report their bounds.
#if __has_include("platform/physics/Bounds.h")
#include "platform/physics/Bounds.h"
#else

#include "platform/core/MathUtil.h"

namespace engine {

// An axis-aligned box in world space, kept as a centre and half sizes (extents).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& centerPoint, const Vector3& size) : center(centerPoint), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& low, const Vector3& high) {
        Bounds box;
        box.SetMinMax(low, high);
        return box;
    }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& low, const Vector3& high) {
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
    }
    bool Contains(const Vector3& point) const {
        const Vector3 low = min(), high = max();
        return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
               point.y <= high.y && point.z <= high.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

    bool operator==(const Bounds& other) const = default;
};

}  // namespace engine

#endif
