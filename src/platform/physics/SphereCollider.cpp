/*
 * Ties the sphere's serialized radius to its setter, which reports the change, and to the local
 * description its base class works from.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER_DERIVED(SphereCollider, Collider);

void SphereCollider::DescribeFields(FieldTable<SphereCollider>& fields) {
    fields.Field("radius", &SphereCollider::_radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

Collider::LocalShape SphereCollider::localShape() const {
    // Only x of the size vector carries the radius.
    return {LocalShape::Kind::Sphere, _center, Vector3(_radius, 0.0f, 0.0f), 1};
}

}  // namespace engine
