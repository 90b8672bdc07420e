/*
 * Moves a figure each frame, either by the input axes or along a stored list of points. Update
 * chooses between the two and passes each piece of movement to Walk, which moves and turns the
 * figure. The path is the list plus the index of the next point, so it is finished when the index
 * reaches the size.
 */
#include "app/sandbox/SandboxWalker.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"

namespace app {

HM_REGISTER_AS(SandboxWalker, "SandboxWalker", void);

void SandboxWalker::DescribeFields(engine::FieldTable<SandboxWalker>& fields) {
    fields.Field("speed", &SandboxWalker::speed)
        .Field("turnSpeed", &SandboxWalker::turnSpeed)
        .Field("arriveDistance", &SandboxWalker::arriveDistance);
}

void SandboxWalker::Awake() {
    _controller = GetComponent<engine::CharacterController>();
}

void SandboxWalker::Update() {
    const float dt = engine::Time::deltaTime;
    engine::Vector3 input(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1, while a
    // half-pushed stick keeps its half speed.
    input = engine::Vec3::ClampMagnitude(input, 1.0f);
    if (engine::Vec3::SqrMagnitude(input) > 1e-6f) {
        _path.clear();  // the player's hand wins over a path
        _next = 0;
        Walk(input, engine::Vec3::Magnitude(input) * speed * dt);
        return;
    }
    // One frame's travel, shared between points so that corners cost no time: with 0.3 to spend
    // and a point 0.2 away, 0.1 is left for the next one. It shrinks even when a collision blocks
    // the move, so the loop ends.
    float budget = speed * dt;
    while (hasPath() && budget > 0.0f) {
        engine::Vector3 to = _path[_next] - transform()->position();
        // Height is ignored, so a point above or below the figure can still be reached.
        to.y = 0.0f;
        const float distance = engine::Vec3::Magnitude(to);
        if (distance <= arriveDistance) {
            ++_next;
            continue;
        }
        const float step = std::min(distance, budget);
        Walk(to / distance, step);
        budget -= step;
        if (step < distance) break;
    }
}

void SandboxWalker::Walk(const engine::Vector3& direction, float distance) {
    const engine::Vector3 flat = engine::Vec3::Normalized(engine::Vector3(direction.x, 0.0f, direction.z));
    const engine::Vector3 motion = flat * distance;
    if (_controller)
        _controller->Move(motion);
    else
        transform()->Translate(motion);
    const engine::Quaternion facing = engine::Quat::LookRotation(flat);
    transform()->SetRotation(
        engine::Quat::RotateTowards(transform()->rotation(), facing, turnSpeed * engine::Time::deltaTime));
}

// Replaces any path in progress; an empty list stops the walk.
void SandboxWalker::FollowPath(const std::vector<engine::Vector3>& points) {
    _path = points;
    _next = 0;
}

void SandboxWalker::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    ++_hits;
    // A hit without an object still counts but leaves the last name as it was.
    if (engine::GameObject* object = hit.gameObject()) _lastHit = object->name();
}

}  // namespace app
