#pragma once

#include "platform/core/MathUtil.h"

namespace engine {

// An axis-aligned box in world space, kept as a centre and half sizes (extents).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    // Takes the full size, as the content tools do; extents are half of it.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Both tests include the boundary.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold the point, or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    bool operator==(const Bounds& other) const = default;
};

}  // namespace engine
