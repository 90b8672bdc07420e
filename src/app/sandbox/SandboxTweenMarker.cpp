/*
 * Starts two endless tweens on its own transform, a bob in height and a turn about y, both timed
 * by the duration field.
 */
#include "app/sandbox/SandboxTweenMarker.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace app {

HM_REGISTER_AS(SandboxTweenMarker, "SandboxTweenMarker", void);

void SandboxTweenMarker::DescribeFields(engine::FieldTable<SandboxTweenMarker>& fields) {
    fields.Field("height", &SandboxTweenMarker::height).Field("duration", &SandboxTweenMarker::duration);
}

void SandboxTweenMarker::Start() {
    engine::Transform* t = transform();
    // The target is the starting height plus the offset, and Yoyo runs each second loop backwards.
    _bob = engine::Tweens::MoveY(t, t->position().y + height, duration)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo);
    // Lasts twice the duration, so one turn spans one trip up and down: 1 second each way, 2
    // seconds for the circle.
    _turn = engine::Tweens::LocalRotate(t, t->localEulerAngles() + engine::Vector3(0, 360, 0),
                                        duration * 2.0f, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace app
