/*
 * Moves an upright capsule by sweeping it through the physics world and sliding the unused motion
 * along what it hits. Move and SimpleMove both run MoveInternal, which places the transform and
 * body and stores velocity and ground state, and only then ReportHits, which calls the components'
 * hooks. That order lets a hook move, disable or destroy the controller without disturbing a slide
 * in progress. The hit lists are leased from one shared scratch object, one per nesting level,
 * while the slide's own lists are plainly reused.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/ScratchStack.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

HM_REGISTER_DERIVED(CharacterController, Collider);

namespace {

// Leftover motion shorter than this ends the slide, which also keeps the division by its length
// away from zero.
constexpr float kTinyMove = 1e-6f;
// Hit normals pointing down at least this much are ceilings.
constexpr float kCeilingCos = 0.7071f;

// Reused lists of the moves; a hit callback may move controllers again, hence one per nesting level.
struct MoveScratch {
    ScratchStack<ControllerColliderHit> hits;
    ScratchStack<ObjectRef<Collider>> hitColliders;
    ScratchStack<ObjectRef<Component>> receivers;
    // Of one slide, which calls no hook.
    std::vector<std::pair<const Collider*, Vector3>> planes;
    std::vector<const Collider*> skip;
};

// One set serves all controllers, so moves must not run on two threads at once.
MoveScratch& Scratch() {
    static MoveScratch scratch;
    return scratch;
}

}  // namespace

void CharacterController::DescribeFields(FieldTable<CharacterController>& fields) {
    fields.Field("radius", &CharacterController::_radius)
        .Field("height", &CharacterController::_height)
        .Field("skinWidth", &CharacterController::_skinWidth)
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("slopeLimit", &CharacterController::_slopeLimit);
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

// The upright kind makes worldShape ignore the transform's rotation, and with it the direction
// given here.
Collider::LocalShape CharacterController::localShape() const {
    return {LocalShape::Kind::UprightCapsule, _center, Vector3(_radius, _height, 0.0f), 1};
}

// Clears the fall speed so that a fall cut short by disabling does not resume at its old speed.
// The ground state stays as it was until the next move.
void CharacterController::OnEnable() {
    Collider::OnEnable();
    _velocity = Vector3(0.0f);
    _fallSpeed = 0.0f;
}

// Both pointers are tested because _world can stay set for trigger contacts after _body is
// cleared.
bool CharacterController::CanMove() const { return _body && _world && isActiveAndEnabled(); }

// Appends to `hits` and calls no hook itself. When the controller cannot move it returns None and
// leaves velocity, flags and ground state as they were.
CollisionFlags CharacterController::MoveInternal(const Vector3& motion,
                                                 std::vector<ControllerColliderHit>& hits) {
    CollisionFlags flags = CollisionFlags::None;
    if (!CanMove()) return flags;
    PhysicsWorld& world = *_world;
    if (Physics::autoSyncTransforms) world.SyncTransforms();
    // The transform may have been placed directly since the last move.
    world.PlaceController(*this);

    // The slide tracks the capsule's centre, so this offset turns the result back into a transform
    // position at the end. `start` is taken before the push out of overlaps, which therefore
    // counts in the velocity.
    const Vector3 pivotToCenter = worldShape().center - transform()->position();
    const Vector3 start = worldShape().center;
    Vector3 position = start;
    world.Depenetrate(*this, position, kContactGap);

    // The small allowance keeps a slope exactly at the limit walkable despite rounding: 45 degrees
    // gives 0.7071 - 0.0001 = 0.7070.
    const float groundCos = std::cos(std::clamp(_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    auto classify = [&](const Vector3& normal) {
        if (normal.y >= groundCos) return CollisionFlags::Below;
        if (normal.y <= -kCeilingCos) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    };
    float travelled = 0.0f;
    // A collider met again in a later pass keeps its first contact, with the distance travelled up
    // to then.
    auto note = [&](const PhysicsWorld::SweepHit& hit, const Vector3& direction) {
        for (const auto& seen : hits) {
            if (seen.collider == hit.collider) return;
        }
        hits.push_back({this, hit.collider, hit.point, hit.normal, direction, travelled});
    };

    // Sweep, stop short of the first hit, and slide the rest along it; a second wall turns the
    // slide into the crease between the two.
    Vector3 remaining = motion;
    Vector3 previousNormal(0.0f);
    // Colliders already hit, with their contact planes: while the motion does not approach such a
    // plane the (convex) collider cannot be reached, so later passes need not sweep against it.
    auto& planes = Scratch().planes;
    auto& skip = Scratch().skip;
    planes.clear();
    for (int pass = 0; pass < kMaxSlides; ++pass) {
        const float length = glm::length(remaining);
        if (length < kTinyMove) break;
        const Vector3 direction = remaining / length;
        // Drops the planes that the new motion heads into, so that their colliders are swept
        // against again.
        std::erase_if(planes, [&](const auto& plane) { return glm::dot(remaining, plane.second) < 0.0f; });
        skip.clear();
        for (const auto& plane : planes) skip.push_back(plane.first);
        PhysicsWorld::SweepHit hit;
        if (!world.SweepController(*this, position, position + remaining, hit, skip)) {
            position += remaining;
            travelled += length;
            break;
        }
        // A motion of length 1 hit at fraction 0.5 advances 0.495 and leaves 0.505 to slide. A hit
        // nearer than the gap advances by zero, never backwards.
        const float advance = std::max(0.0f, length * hit.fraction - kContactGap);
        position += direction * advance;
        travelled += advance;
        const CollisionFlags flag = classify(hit.normal);
        flags |= flag;
        note(hit, direction);

        Vector3 rest = direction * (length - advance);
        if (flag == CollisionFlags::Below) rest.y = std::max(rest.y, 0.0f);  // no sliding down walkable ground
        // Removes just the part heading into the surface: (3, 0, 4) against normal (-1, 0, 0) has
        // dot -3 and leaves (0, 0, 4).
        if (glm::dot(rest, hit.normal) < 0.0f) rest -= hit.normal * glm::dot(rest, hit.normal);
        // The slid motion may head back into the surface of the pass before, so it is projected
        // onto the line along both. Nearly parallel normals give no usable line, and the motion
        // ends there.
        if (pass > 0 && glm::dot(rest, previousNormal) < 0.0f) {
            const Vector3 crease = glm::cross(previousNormal, hit.normal);
            const float creaseLength = glm::length(crease);
            rest = creaseLength > 1e-4f ? crease * (glm::dot(rest, crease) / (creaseLength * creaseLength))
                                        : Vector3(0.0f);
        }
        previousNormal = hit.normal;
        planes.emplace_back(hit.collider, hit.normal);
        remaining = rest;
    }

    // Resting just above walkable ground (within the contact gap) still stands on it.
    if (motion.y < 0.0f && !HasFlag(flags, CollisionFlags::Below)) {
        PhysicsWorld::SweepHit probe;
        // Probes 0.005 * 2 + 0.001 = 0.011 down, past the gap that a landing leaves. A hit only
        // sets the flag and is noted; the capsule is not lowered.
        const Vector3 down = position - Vector3(0.0f, kContactGap * 2.0f + 1e-3f, 0.0f);
        if (world.SweepController(*this, position, down, probe) &&
            classify(probe.normal) == CollisionFlags::Below) {
            flags |= CollisionFlags::Below;
            note(probe, glm::normalize(motion));
        }
    }

    transform()->SetPosition(position - pivotToCenter);
    world.PlaceController(*this);

    // A zero delta time would divide by zero, so such a move reports no velocity.
    _velocity = Time::deltaTime > 0.0f ? (position - start) / Time::deltaTime : Vector3(0.0f);
    _collisionFlags = flags;
    _isGrounded = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

// Takes references to the colliders and components before the first hook runs, since a hook may
// destroy them or change the object's component list.
void CharacterController::ReportHits(CharacterController& controller, const std::vector<ControllerColliderHit>& hits) {
    if (hits.empty()) return;
    ObjectRef<CharacterController> self(&controller);
    ObjectRef<GameObject> object(controller.gameObject());
    ScratchStack<ObjectRef<Collider>>::Lease colliderLease(Scratch().hitColliders);
    ScratchStack<ObjectRef<Component>>::Lease receiverLease(Scratch().receivers);
    std::vector<ObjectRef<Collider>>& hitColliders = colliderLease.list();
    std::vector<ObjectRef<Component>>& receivers = receiverLease.list();
    for (const auto& hit : hits) hitColliders.emplace_back(hit.collider);
    for (const auto& component : object->components()) receivers.emplace_back(component.get());
    for (size_t i = 0; i < hits.size(); ++i) {
        for (auto& receiver : receivers) {
            // Losing the controller or its object's activity ends all reports; a lost collider
            // skips only its own hit, and a lost component only its own calls.
            if (!self || !object || !object->activeInHierarchy()) return;
            if (!hitColliders[i]) break;
            Component* component = receiver.get();
            if (!component) continue;
            Debug::GuardedCall([&] { component->OnControllerColliderHit(hits[i]); });
        }
    }
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    ScratchStack<ControllerColliderHit>::Lease hits(Scratch().hits);
    const CollisionFlags flags = MoveInternal(motion, hits.list());
    ReportHits(*this, hits.list());  // may destroy this controller
    return flags;
}

// Gravity builds up in _fallSpeed over airborne frames: with gravity -10 and steps of 0.02 the
// speed is -0.2, then -0.4, moving 0.004 and then 0.008 down. On the ground it restarts from zero,
// yet the motion still points down, which MoveInternal needs to find the ground again.
bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!CanMove()) return false;
    const float dt = Time::deltaTime;
    if (dt <= 0.0f) return _isGrounded;  // paused: nothing moves, the controller still stands
    if (_isGrounded) _fallSpeed = 0.0f;
    _fallSpeed += Physics::gravity.y * dt;
    ScratchStack<ControllerColliderHit>::Lease hits(Scratch().hits);
    const CollisionFlags flags =
        MoveInternal(Vector3(speed.x * dt, _fallSpeed * dt, speed.z * dt), hits.list());
    const bool grounded = HasFlag(flags, CollisionFlags::Below);
    if (grounded) _fallSpeed = 0.0f;
    ReportHits(*this, hits.list());  // may destroy this controller
    return grounded;
}

GameObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
