#pragma once

#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"

namespace engine {

// One collider's shape placed in the world: an oriented box, a sphere, or a capsule (a segment
// with a radius). Queries and trigger overlaps are answered exactly on these; the broadphase only
// narrows down the candidates.
struct WorldShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 center{0.0f};
    // Box: its orientation. Capsule: turns the local y axis onto the capsule's axis.
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.0f};  // box
    float radius = 0.0f;        // sphere, capsule
    float halfHeight = 0.0f;    // capsule: half the length of the inner segment (caps excluded)

    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& center, const Quaternion& rotation, float radius, float halfHeight);

    Vector3 axis() const { return rotation * Axis::Up; }
    // Ends of a capsule's inner segment (both the centre for a sphere).
    Vector3 segmentStart() const;
    Vector3 segmentEnd() const;

    Bounds bounds() const;
    // Strictly inside (points on the surface are outside).
    bool ContainsPoint(const Vector3& point) const;
    // Distance from the point to the shape's surface; 0 inside.
    float DistanceToPoint(const Vector3& point) const;
    // Nearest hit of the ray origin + t * direction (direction of unit length) for t in [0, maxDistance].
    // A ray that starts inside the shape does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // True when the shapes share at least one point (touching counts).
    bool Overlaps(const WorldShape& other) const;
};

}  // namespace engine
