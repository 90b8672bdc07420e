/*
 * Builds the animator parameter and state names from patterns, caches them and drives the animator
 * through them. FormatNames picks the active or passive set and fills in the weapon index in Awake
 * and Start, so later changes to either are not picked up. Without an animator the setters do
 * nothing and both queries return false.
 */
#include "combat/WeaponAnimator.h"

#include "characters/Character.h"
#include "platform/animation/Animator.h"

void WeaponAnimator::DescribeFields(engine::FieldTable<WeaponAnimator>& f) {
    f.Field("autoGetAnimator", &WeaponAnimator::autoGetAnimator)
        .Field("_animator", &WeaponAnimator::_animator)
        .Field("fireAnimationSpeedMultiplier", &WeaponAnimator::fireAnimationSpeedMultiplier)
        .Field("animatorWeaponIndex", &WeaponAnimator::animatorWeaponIndex)
        .Field("passiveWeapon", &WeaponAnimator::passiveWeapon);
}

std::string WeaponAnimator::GetAnimatorString(const std::string& pattern) const {
    std::string out = pattern;
    const std::string slot = "{0}", index = std::to_string(animatorWeaponIndex);
    // The search resumes after the inserted index, so replaced text is not scanned again. With
    // index 2, "Fire{0}Speed" becomes "Fire2Speed".
    for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + index.size()))
        out.replace(at, slot.size(), index);
    return out;
}

void WeaponAnimator::FormatNames() {
    _fireStart = GetAnimatorString(passiveWeapon ? animator_passiveFireStart : animator_fireStart);
    _fireState =
        GetAnimatorString(passiveWeapon ? animator_passivefireStartStateName : animator_fireStartStateName);
    _cancel = GetAnimatorString(passiveWeapon ? animator_passiveCancelWeapon : animator_cancelWeapon);
    _speed =
        GetAnimatorString(passiveWeapon ? animator_passiveFireSpeedMultiplier : animator_fireSpeedMultiplier);
}

void WeaponAnimator::Awake() {
    FormatNames();
    if (!autoGetAnimator) return;
    // The owner's body animator replaces an assigned one; with no Character found, the assigned
    // one stays.
    if (auto* owner = GetComponentInParent<Character>()) _animator = owner->BodyAnimator();
}

void WeaponAnimator::Start() {
    // Repeated so that an index or passive flag changed since Awake reaches the names before the
    // speed is set.
    FormatNames();
    if (_animator) _animator->SetFloat(_speed, fireAnimationSpeedMultiplier);
}

void WeaponAnimator::TriggerFireAnimation() {
    if (_animator) _animator->SetTrigger(_fireStart);
}

bool WeaponAnimator::Cancelled() const {
    return _animator && _animator->GetBool(_cancel);
}

void WeaponAnimator::Cancelled(bool value) {
    if (_animator) _animator->SetBool(_cancel, value);
}

bool WeaponAnimator::FiringAnimatorStateInProgress() const {
    return _animator && _animator->GetCurrentStateName(Layer()) == _fireState;
}

HM_REGISTER(WeaponAnimator);
