/*
 * Keeps the box's full size and hands it over unscaled; Collider::worldShape halves it and applies
 * the transform.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/assets/TypeRegistry.h"

namespace engine {

HM_REGISTER_DERIVED(BoxCollider, Collider);

void BoxCollider::DescribeFields(FieldTable<BoxCollider>& fields) { fields.Field("size", &BoxCollider::_size); }

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    MarkShapeChanged();
}

Collider::LocalShape BoxCollider::localShape() const { return {LocalShape::Kind::Box, _center, _size, 1}; }

}  // namespace engine
