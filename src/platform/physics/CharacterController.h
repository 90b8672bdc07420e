#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/ControllerColliderHit.h"

namespace engine {

// A kinematic character body: an upright capsule (`height` with the caps, `radius`, around
// `center`) that other queries and triggers see like any collider, moved only by Move and
// SimpleMove. Moves sweep the capsule through the world and slide along what they hit; the
// colliders that block it are the non-trigger ones whose layer collides with the controller's
// layer. A move first pushes the capsule out of anything it overlaps (something may have moved
// into it), and ends a small gap (kContactGap) short of what it hits. Each collider hit during a
// move is reported once to OnControllerColliderHit of the components on the controller's object
// when the move is done. The capsule stays upright whatever the transform's rotation; its trigger
// flag is ignored. skinWidth and stepOffset are kept for content but the moves do not climb steps.
class CharacterController : public Collider {
public:
    // Moves by `motion` (world units). Does nothing while the controller is disabled or inactive.
    CollisionFlags Move(const Vector3& motion);
    // Walks with `speed` (units per second; its y is ignored) for this frame's delta time, with
    // gravity pulling the controller down. Returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return _isGrounded; }
    CollisionFlags collisionFlags() const { return _collisionFlags; }
    // Distance actually moved by the last move, per second.
    const Vector3& velocity() const { return _velocity; }

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skinWidth) { _skinWidth = skinWidth; }
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float stepOffset) { _stepOffset = stepOffset; }
    // Steepest ground, in degrees from the horizontal, that counts as ground (below) rather than wall.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    LocalShape localShape() const override;
    static void DescribeFields(FieldTable<CharacterController>& fields);

    void OnEnable() override;

    // Sweeps stop this far short of what they hit, so that the capsule never rests inside it.
    static constexpr float kContactGap = 0.005f;
    // Sliding passes per move.
    static constexpr int kMaxSlides = 5;

private:
    // Adds each collider hit, once, to `hits`.
    CollisionFlags MoveInternal(const Vector3& motion, std::vector<ControllerColliderHit>& hits);
    static void ReportHits(CharacterController& controller, const std::vector<ControllerColliderHit>& hits);
    bool CanMove() const;

    float _radius = 0.5f;
    float _height = 2.0f;
    float _skinWidth = 0.08f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;

    bool _isGrounded = false;
    CollisionFlags _collisionFlags = CollisionFlags::None;
    Vector3 _velocity{0.0f};
    float _fallSpeed = 0.0f;  // SimpleMove's accumulated gravity
};

}  // namespace engine
