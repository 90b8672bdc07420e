/*
 * Looks the weapon up again on every update and tests its cooldown; no AI, or an index outside the
 * list, counts as not ready.
 */
#include "enemies/IsWeaponReady.h"

#include "combat/WeaponBase.h"
#include "enemies/EnemyWeaponIndex.h"

void IsWeaponReady::DescribeFields(engine::FieldTable<IsWeaponReady>& f) {
    f.Field("weaponIndex", &IsWeaponReady::weaponIndex);
}

engine::TaskStatus IsWeaponReady::OnUpdate() {
    WeaponBase* weapon = EnemyWeaponIndex::Find(EnemyAI(), weaponIndex);
    return StatusOf(weapon && !weapon->IsCoolingDown());
}

HM_REGISTER_DERIVED(IsWeaponReady, EnemyAIConditional);
