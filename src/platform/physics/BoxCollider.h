#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An oriented box: `size` in the object's space, scaled by the transform.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size);

    LocalShape localShape() const override;
    static void DescribeFields(FieldTable<BoxCollider>& fields);

private:
    Vector3 _size{1.0f};
};

}  // namespace engine
