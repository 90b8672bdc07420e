/*
 * Turns the unscaled shape of a derived collider into a world shape, and answers bounds, ray and
 * nearest-point queries from it. Each query rebuilds that shape from the current transform, so it
 * needs no physics world. Enabling adds the collider to the world and disabling removes it;
 * setters only tell the world that the shape changed.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

HM_REGISTER(Collider);

namespace {

// Turns local y onto the given local axis.
Quaternion AxisTurn(int direction) {
    switch (direction) {
    case 0: return Quat::AngleAxis(-90.0f, Axis::Forward);
    case 2: return Quat::AngleAxis(90.0f, Axis::Right);
    default: return Quat::Identity();
    }
}

}  // namespace

Collider::~Collider() {
    // Normally already out of the world through OnDisable; this covers objects freed without it.
    if (_world) _world->Remove(*this);
}

void Collider::DescribeFields(FieldTable<Collider>& fields) {
    fields.Field("center", &Collider::_center).Field("isTrigger", &Collider::_isTrigger);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

// Outside the world there is nothing to notify, as worldShape reads the fields afresh on each
// call.
void Collider::MarkShapeChanged() {
    if (_world && _body) _world->MarkShapeChanged(*this);
}

// Absolute values keep the sizes positive under mirrored scales or negative fields. A sphere takes
// the largest scale, so it stays round and is never smaller than the scaled object asks.
WorldShape Collider::worldShape() const {
    const LocalShape local = localShape();
    const Transform* t = transform();
    const Vector3 scale = glm::abs(t->lossyScale());
    const Vector3 center = t->TransformPoint(local.center);
    switch (local.kind) {
    case LocalShape::Kind::Box:
        return WorldShape::Box(center, t->rotation(), glm::abs(local.size) * scale * 0.5f);
    case LocalShape::Kind::Sphere:
        return WorldShape::Sphere(center, std::abs(local.size.x) * std::max({scale.x, scale.y, scale.z}));
    case LocalShape::Kind::Capsule: {
        const int axis = std::clamp(local.direction, 0, 2);
        // The remainders pick the two axes across the capsule. Radius 0.5 and height 2 along y
        // with scale (1, 2, 3) give radius 1.5, height 4 and a half segment of 2 - 1.5 = 0.5. A
        // height below twice the radius clamps the segment to zero, leaving a sphere.
        const float radius = std::abs(local.size.x) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float height = std::abs(local.size.y) * scale[axis];
        return WorldShape::Capsule(center, t->rotation() * AxisTurn(axis), radius,
                                   std::max(0.0f, height * 0.5f - radius));
    }
    case LocalShape::Kind::UprightCapsule: {
        const float radius = std::abs(local.size.x) * std::max(scale.x, scale.z);
        const float height = std::abs(local.size.y) * scale.y;
        return WorldShape::Capsule(center, Quat::Identity(), radius, std::max(0.0f, height * 0.5f - radius));
    }
    }
    return {};
}

Bounds Collider::bounds() const { return worldShape().bounds(); }

// Normalises the direction so that distances are in world units, and a zero direction hits
// nothing. `hit` may be null and is written only on success.
bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance) const {
    const float length = glm::length(direction);
    if (length <= 0.0f) return false;
    const Vector3 unit = direction / length;
    float distance = 0.0f;
    Vector3 normal(0.0f);
    if (!worldShape().Raycast(origin, unit, maxDistance, distance, normal)) return false;
    if (hit) {
        hit->collider = const_cast<Collider*>(this);
        hit->distance = distance;
        hit->point = origin + unit * distance;
        hit->normal = normal;
    }
    return true;
}

// A box clamps the point in its own unrotated frame. The round shapes find the nearest point on
// their inner segment, then step out by the radius; a segment of zero length uses its start.
Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const WorldShape shape = worldShape();
    if (shape.kind == WorldShape::Kind::Box) {
        const Quaternion inverse = glm::inverse(shape.rotation);
        const Vector3 local = glm::clamp(inverse * (point - shape.center), -shape.halfExtents, shape.halfExtents);
        return shape.center + shape.rotation * local;
    }
    const Vector3 a = shape.segmentStart(), b = shape.segmentEnd();
    const Vector3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vector3 onAxis = a + ab * t;
    const Vector3 offset = point - onAxis;
    const float distance = glm::length(offset);
    // Returning here also keeps the division below away from a zero distance.
    if (distance <= shape.radius) return point;
    return onAxis + offset * (shape.radius / distance);
}

void Collider::OnEnable() { Engine::Current().Module<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

// Runs even after OnDisable has taken the collider out, because _world stays set while trigger
// contacts are held.
void Collider::OnDestroy() {
    if (_world) _world->ColliderDestroyed(*this);
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace engine
