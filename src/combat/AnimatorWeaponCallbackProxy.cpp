/*
 * Routes an animation's fire event to a weapon. Start indexes the parent character's weapons by
 * class name, and OnFire looks the event's string up in that index and triggers the match.
 */
#include "combat/AnimatorWeaponCallbackProxy.h"

#include "characters/Character.h"
#include "combat/WeaponBase.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeNames.h"

void AnimatorWeaponCallbackProxy::Start() {
    _hostCharacter = GetComponentInParent<Character>();
    if (!_hostCharacter) return;
    for (const auto& weapon : _hostCharacter->Weapons()) {
        // The first duplicate class ends the registration, so weapons after it in the list are not
        // added.
        if (weapon && !AddWeapon(weapon.get())) break;
    }
}

bool AnimatorWeaponCallbackProxy::AddWeapon(WeaponBase* weapon) {
    // The key is the runtime class, so the string in the animation event must match the concrete
    // class name.
    const std::string key = engine::TypeNames::Of(*weapon);
    // emplace leaves an existing entry alone: the first weapon of a class keeps the slot.
    if (!_weaponsDict.emplace(key, weapon).second) {
        engine::Debug::LogError("A weapon of class " + key + " is already registered on " +
                                gameObject()->name());
        return false;
    }
    return true;
}

void AnimatorWeaponCallbackProxy::OnFire(const std::string& weaponName) {
    auto found = _weaponsDict.find(weaponName);
    if (found == _weaponsDict.end() || !found->second) {
        engine::Debug::LogError("No weapon of class " + weaponName + " is registered on " +
                                gameObject()->name());
        return;
    }
    found->second->TriggerFire();
}

HM_REGISTER(AnimatorWeaponCallbackProxy);
HM_ANIMATION_EVENT(AnimatorWeaponCallbackProxy, OnFire);
