#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one axis of the object (0 x, 1 y, 2 z). `height` is the full length, caps
// included; the radius scales with the larger of the two other axes' scales.
class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);

    LocalShape localShape() const override;
    static void DescribeFields(FieldTable<CapsuleCollider>& fields);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
