/*
 * Turns clicks into walking orders. OnPointer drops clicks on the interface, GroundPointUnder
 * finds the spot on the plane y = 0, and GoTo asks the seeker for a path whose callback passes the
 * points to the walker. Both partners are looked up in Awake, and without either of them GoTo does
 * nothing.
 */
#include "app/sandbox/SandboxClickToMove.h"

#include <cmath>

#include "app/sandbox/SandboxWalker.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/navigation/PathService.h"
#include "platform/navigation/Seeker.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace app {

HM_REGISTER_AS(SandboxClickToMove, "SandboxClickToMove", void);

void SandboxClickToMove::DescribeFields(engine::FieldTable<SandboxClickToMove>& fields) {
    fields.Field("scanOnStart", &SandboxClickToMove::scanOnStart);
}

void SandboxClickToMove::Awake() {
    _seeker = GetComponent<engine::Seeker>();
    _walker = GetComponent<SandboxWalker>();
    if (!_seeker || !_walker)
        engine::Debug::LogWarning(name() + ": SandboxClickToMove needs a Seeker and a SandboxWalker");
}

void SandboxClickToMove::OnEnable() {
    // The handler captures a bare this, so the subscription must not outlive the component; the
    // token lets OnDisable end it.
    _subscription =
        engine::Input::onPointer().Subscribe([this](const engine::PointerEvent& event) { OnPointer(event); });
}

void SandboxClickToMove::OnDisable() {
    engine::Input::onPointer().Unsubscribe(_subscription);
}

void SandboxClickToMove::Start() {
    if (scanOnStart) engine::PathService::Instance().Scan();
}

void SandboxClickToMove::OnPointer(const engine::PointerEvent& event) {
    if (event.type != engine::PointerEventType::Click) return;
    if (engine::EventSystem::IsOverAnyInterface(event.position)) return;  // a button, not the ground
    engine::Vector3 target;
    if (GroundPointUnder(event.position, target)) GoTo(target);
}

bool SandboxClickToMove::GroundPointUnder(const engine::Vector2& pixel, engine::Vector3& point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(pixel);
    // A ray level with the ground never meets it, and the division below would blow up.
    if (std::fabs(ray.direction.y) < 1e-6f) return false;
    // Solves origin.y + distance * direction.y = 0: a camera 10 up with direction.y = -0.5 gives
    // 20. A negative result means the plane lies behind the ray.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance < 0.0f) return false;
    point = ray.GetPoint(distance);
    // Removes the rounding error that GetPoint may leave in the height.
    point.y = 0.0f;
    return true;
}

void SandboxClickToMove::GoTo(const engine::Vector3& target) {
    if (!_seeker || !_walker) return;
    // The callback holds a reference it can test, in case the walker is gone when the path
    // arrives.
    engine::ObjectRef<SandboxWalker> walker(_walker);
    _seeker->StartPath(transform()->position(), target, [walker](engine::Path& path) {
        if (!walker) return;
        if (path.error) {
            engine::Debug::LogWarning("No way there: " + path.errorLog);
            return;
        }
        walker->FollowPath(path.vectorPath);
    });
}

}  // namespace app
