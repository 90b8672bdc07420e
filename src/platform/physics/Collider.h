#pragma once

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;
struct RaycastHit;
template <typename T>
class FieldTable;

// Base of the box, sphere and capsule colliders and of the character controller. A collider is
// in the physics world while it is enabled on an active object; it follows its transform's world
// pose and lossy scale, and its object's layer is its collision layer.
//
// A trigger collider blocks nothing; after the FixedUpdates of every fixed step it is checked
// against the other colliders (triggers and controllers included) whose layer collides with its
// own, shape against shape, touching included. Each pair raises OnTriggerEnter on the first step
// it overlaps, OnTriggerStay on every later one and OnTriggerExit on the first step it does not,
// on every component of both objects (disabled components too, inactive objects never), each side
// getting the other collider. A pair also ends when a side is disabled or deactivated, when
// neither side is a trigger any more, or when their layer pair is switched off (exit at the next
// step), and when a side is destroyed (the other side hears the exit at once). Colliders on the
// same object never pair.
class Collider : public Component {
public:
    ~Collider() override;

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // World-space box around the collider, from the transform as it is now.
    Bounds bounds() const;
    // The collider's shape placed in the world, from the transform as it is now.
    WorldShape worldShape() const;
    // This collider alone against a ray; a ray starting inside it does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance) const;
    // The point of the collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(FieldTable<Collider>& fields);

    // The collider's shape in its own space, before the transform is applied. Compared by the
    // physics world to notice changed fields.
    struct LocalShape {
        enum class Kind { Box, Sphere, Capsule, UprightCapsule };
        Kind kind = Kind::Box;
        Vector3 center{0.0f};
        Vector3 size{0.0f};   // box: full size; sphere: radius in x; capsules: radius, height in x, y
        int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
        bool operator==(const LocalShape&) const = default;
    };
    virtual LocalShape localShape() const = 0;

protected:
    Collider() = default;
    // Tells the physics world that a field changed (setters of the derived colliders call it).
    void MarkShapeChanged();

    Vector3 _center{0.0f};
    bool _isTrigger = false;

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    PhysicsWorld* _world = nullptr;  // set while in the world or holding trigger contacts
    PhysicsBody* _body = nullptr;    // set while in the world
    int _triggerContacts = 0;        // trigger pairs the world holds for this collider
};

}  // namespace engine
