/*
 * Measures how far a transform is turned away from a point, as the angle between two look
 * rotations built from flattened directions.
 */
#include "util/DQuaternion.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

float DQuaternion::Angle(const engine::Transform* from, const engine::Vector3& target) {
    using namespace engine;
    const Vector3 up = from->up();
    const Vector3 forward = Vec3::ProjectOnPlane(from->forward(), Axis::Up);
    const Vector3 toTarget = Vec3::ProjectOnPlane(target - from->position(), Axis::Up);
    // An upright transform facing +z gets 90 for a target along +x and also for one along -x, as
    // the angle has no sign.
    return Quat::Angle(Quat::LookRotation(forward, up), Quat::LookRotation(toTarget, up));
}

float DQuaternion::Angle(const engine::Transform* from, const engine::Component* target) {
    return Angle(from, target->transform()->position());
}
