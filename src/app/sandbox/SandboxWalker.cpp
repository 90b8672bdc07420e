#include "app/sandbox/SandboxWalker.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace app {

HM_REGISTER_AS(SandboxWalker, "SandboxWalker", void);

void SandboxWalker::DescribeFields(engine::FieldTable<SandboxWalker>& fields) {
    fields.Field("speed", &SandboxWalker::speed).Field("turnSpeed", &SandboxWalker::turnSpeed);
}

void SandboxWalker::Update() {
    engine::Vector3 direction(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    direction = engine::Vec3::ClampMagnitude(direction, 1.0f);
    if (engine::Vec3::SqrMagnitude(direction) < 1e-6f) return;
    transform()->Translate(direction * speed * engine::Time::deltaTime);
    const engine::Quaternion facing = engine::Quat::LookRotation(engine::Vec3::Normalized(direction));
    transform()->SetRotation(
        engine::Quat::RotateTowards(transform()->rotation(), facing, turnSpeed * engine::Time::deltaTime));
}

}  // namespace app
