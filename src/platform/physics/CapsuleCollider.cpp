/*
 * Keeps radius, full height and axis unscaled and reports setter changes through the base class;
 * localShape packs them in the layout that Collider::worldShape unpacks, with radius in x and
 * height in y.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"

namespace engine {

HM_REGISTER_DERIVED(CapsuleCollider, Collider);

void CapsuleCollider::DescribeFields(FieldTable<CapsuleCollider>& fields) {
    fields.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

// A rejected value leaves the old axis and marks nothing changed. DescribeFields binds the member
// itself, not this setter, so worldShape clamps the axis again.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError(fmt::format("A capsule's direction must be 0, 1 or 2 (x, y or z), not {}.", direction));
        return;
    }
    _direction = direction;
    MarkShapeChanged();
}

Collider::LocalShape CapsuleCollider::localShape() const {
    return {LocalShape::Kind::Capsule, _center, Vector3(_radius, _height, 0.0f), _direction};
}

}  // namespace engine
