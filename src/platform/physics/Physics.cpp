/*
 * Static front for the current engine's PhysicsWorld. Queries validate or normalise their
 * arguments, fetch the world through World(), which may sync moved colliders first, and turn the
 * trigger option into a plain bool. The layer switches and SyncTransforms go to the module
 * directly, so they don't depend on autoSyncTransforms.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The bool exists only so that its initialiser runs at startup and registers the reset.
const bool kResetRegistered = [] {
    Engine::RegisterStaticReset([] {
        Physics::queriesHitTriggers = true;
        Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
        Physics::autoSyncTransforms = true;
    });
    return true;
}();

PhysicsWorld& World() {
    PhysicsWorld& world = Engine::Current().Module<PhysicsWorld>();
    if (Physics::autoSyncTransforms) world.SyncTransforms();
    return world;
}

// UseGlobal leaves the switch and reads the setting at the time of the call.
bool HitsTriggers(QueryTriggerInteraction q) {
    switch (q) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    case QueryTriggerInteraction::UseGlobal: break;
    }
    return Physics::queriesHitTriggers;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which fails every comparison. A zero or infinite
    // length could not be normalised.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) return false;
    return World().Raycast(origin, direction / length, maxDistance, layerMask, HitsTriggers(q), hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, int layerMask,
                       QueryTriggerInteraction q) {
    // From (0,0,0) to (0,0,5) this casts along (0,0,1) with a maximum distance of 5.
    const Vector3 line = end - start;
    const float length = glm::length(line);
    if (!(length > 0.0f)) return false;
    return World().Raycast(start, line / length, length, layerMask, HitsTriggers(q), hit);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction q) {
    // Negative extents count as their absolute size.
    return World().Overlap(WorldShape::Box(center, orientation, glm::abs(halfExtents)), layerMask, HitsTriggers(q));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return World().Overlap(WorldShape::Sphere(center, std::abs(radius)), layerMask, HitsTriggers(q));
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction q) {
    // The final `true` stops at the first match, as only emptiness matters here.
    return !World()
                .Overlap(WorldShape::Box(center, orientation, glm::abs(halfExtents)), layerMask, HitsTriggers(q), true)
                .empty();
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    return !World().Overlap(WorldShape::Sphere(center, std::abs(radius)), layerMask, HitsTriggers(q), true).empty();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Engine::Current().Module<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Engine::Current().Module<PhysicsWorld>().GetIgnoreLayerCollision(layerA, layerB);
}

// Passing true also compares the shape fields of colliders whose transforms did not move.
void Physics::SyncTransforms() { Engine::Current().Module<PhysicsWorld>().SyncTransforms(true); }

}  // namespace engine
