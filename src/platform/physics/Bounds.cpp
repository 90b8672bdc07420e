/*
 * Works on the two corners, which min() and max() derive from the stored centre and half sizes;
 * FromMinMax and both Encapsulate overloads write the box back through SetMinMax.
 */
#include "platform/physics/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

// Expects min <= max on each axis, as a swapped pair gives negative extents. Corners at 1 and 5
// give centre 3 and extent 2.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

// A default box is a point at the origin, not an empty box, so growing it keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

}  // namespace engine
