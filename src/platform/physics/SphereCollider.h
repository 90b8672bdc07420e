#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere; its radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    LocalShape localShape() const override;
    static void DescribeFields(FieldTable<SphereCollider>& fields);

private:
    float _radius = 0.5f;
};

}  // namespace engine
