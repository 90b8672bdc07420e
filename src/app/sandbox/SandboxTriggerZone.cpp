/*
 * Counts the character controllers inside a trigger and, after each counted enter or exit, derives
 * the shape's colour and the animator's "Fast" flag from that count. Other colliders are ignored.
 */
#include "app/sandbox/SandboxTriggerZone.h"

#include "platform/animation/Animator.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ShapeRenderer.h"

namespace app {

HM_REGISTER_AS(SandboxTriggerZone, "SandboxTriggerZone", void);

void SandboxTriggerZone::DescribeFields(engine::FieldTable<SandboxTriggerZone>& fields) {
    fields.Field("insideColor", &SandboxTriggerZone::insideColor)
        .Field("animator", &SandboxTriggerZone::animator);
}

void SandboxTriggerZone::Awake() {
    _renderer = GetComponent<engine::ShapeRenderer>();
    // Remembered as the colour to go back to when the zone empties.
    if (_renderer) _outsideColor = _renderer->color;
}

void SandboxTriggerZone::OnTriggerEnter(engine::Collider& other) {
    if (!dynamic_cast<engine::CharacterController*>(&other)) return;
    // A count rather than a flag: with two controllers inside, the zone stays occupied when one
    // leaves.
    ++_inside;
    Refresh();
}

void SandboxTriggerZone::OnTriggerExit(engine::Collider& other) {
    // An exit without a counted enter is dropped, so the count cannot go below zero.
    if (!dynamic_cast<engine::CharacterController*>(&other) || _inside == 0) return;
    --_inside;
    Refresh();
}

engine::Color SandboxTriggerZone::currentColor() const {
    return _renderer ? _renderer->color : _outsideColor;
}

void SandboxTriggerZone::Refresh() {
    if (_renderer) _renderer->color = occupied() ? insideColor : _outsideColor;
    if (animator) animator->SetBool("Fast", occupied());
}

}  // namespace app
