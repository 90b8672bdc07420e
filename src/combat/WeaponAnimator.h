/*
 * Keeps parallel active and passive name patterns, and passiveWeapon selects one set together with
 * its animator layer. Awake and Start turn the chosen patterns into four cached strings, which the
 * accessors return and the fire and cancel calls use. Before Awake those strings are empty.
 */
#pragma once

#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
}

// Starts and cancels one weapon's fire animation through named parameters of the owner's state
// machine, and tells whether its fire state is playing. The names take the weapon's index.
class WeaponAnimator : public engine::Component {
public:
    bool autoGetAnimator = true;
    engine::ObjectRef<engine::Animator> _animator;
    // Sent to the animator in Start; a later change has no effect by itself.
    float fireAnimationSpeedMultiplier = 1.0f;
    int animatorWeaponIndex = 1;
    bool passiveWeapon = false;

    // These const members are stored per instance and rule out copy assignment of the component.
    const int animator_weaponLayer = 0;
    const std::string animator_fireStart = "Fire{0}";
    const std::string animator_fireStartStateName = "Fire {0}";
    const std::string animator_cancelWeapon = "CancelFire{0}";
    const std::string animator_fireSpeedMultiplier = "Fire{0}Speed";
    const int animator_passiveWeaponLayer = 2;
    const std::string animator_passiveFireStart = "PassiveFire{0}";
    const std::string animator_passivefireStartStateName = "Passive Fire {0}";
    const std::string animator_passiveCancelWeapon = "CancelPassiveFire{0}";
    const std::string animator_passiveFireSpeedMultiplier = "PassiveFire{0}Speed";

    // The pattern with {0} replaced by the weapon's index.
    std::string GetAnimatorString(const std::string& pattern) const;
    const std::string& AnimatorFireStart() const { return _fireStart; }
    const std::string& AnimatorFireStartStateName() const { return _fireState; }
    const std::string& AnimatorCancelWeapon() const { return _cancel; }
    const std::string& AnimatorFireSpeedMultiplier() const { return _speed; }
    // Read live, unlike the cached names: changing passiveWeapon after Start switches the layer
    // but not the state name compared on it.
    int Layer() const { return passiveWeapon ? animator_passiveWeaponLayer : animator_weaponLayer; }

    void TriggerFireAnimation();
    virtual bool Cancelled() const;
    virtual void Cancelled(bool value);
    bool FiringAnimatorStateInProgress() const;

    void Awake() override;
    void Start() override;

    static void DescribeFields(engine::FieldTable<WeaponAnimator>& f);

private:
    void FormatNames();

    // Written by FormatNames; the accessors return references to them, so a held reference sees
    // the new text.
    std::string _fireStart, _fireState, _cancel, _speed;
};
