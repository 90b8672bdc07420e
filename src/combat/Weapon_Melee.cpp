/*
 * Deals the blow directly in OnFire instead of through a projectile. The reach is tested again at
 * that moment, so a target that has stepped away takes no damage and no effect appears.
 */
#include "combat/Weapon_Melee.h"

#include "characters/Character.h"
#include "platform/assets/Prefab.h"

void Weapon_Melee::DescribeFields(engine::FieldTable<Weapon_Melee>& f) {
    f.Field("hitEffect", &Weapon_Melee::hitEffect);
}

void Weapon_Melee::OnFire() {
    Character* target = Target.get();
    if (!target || IsTargetTooFar()) return;
    target->TakeDamage(Owner(), _damage, engine::Vector3(0.0f), false);
    if (hitEffect) engine::Instantiate(hitEffect, target->Center(), engine::Quat::Identity());
}

HM_REGISTER_DERIVED(Weapon_Melee, WeaponBase);
