/*
 * Sets its object's scale from an animated amount and counts the OnBeat calls.
 */
#include "app/sandbox/SandboxPulse.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Transform.h"

namespace app {

HM_REGISTER_AS(SandboxPulse, "SandboxPulse", void);
HM_ANIMATION_EVENT(SandboxPulse, OnBeat);

void SandboxPulse::DescribeFields(engine::FieldTable<SandboxPulse>& fields) {
    fields.Field("amount", &SandboxPulse::amount);
}

void SandboxPulse::Awake() {
    _baseScale = transform()->localScale();
}

void SandboxPulse::LateUpdate() {
    // Starts from the scale saved in Awake, so swelling does not build up over frames: 0.2 gives
    // 1.2 times the base each time.
    transform()->SetLocalScale(_baseScale * (1.0f + amount));
}

void SandboxPulse::OnBeat() {
    ++_beats;
}

}  // namespace app
