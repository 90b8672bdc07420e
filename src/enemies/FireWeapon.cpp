/*
 * Runs one shot as a routine: finds the weapon, starts its fire sequence and then polls it once a
 * frame until it has ended.
 */
#include "enemies/FireWeapon.h"

#include "characters/PlayerCharacter.h"
#include "combat/WeaponBase.h"
#include "enemies/EnemyWeaponIndex.h"

void FireWeapon::DescribeFields(engine::FieldTable<FireWeapon>& f) {
    f.Field("weaponIndex", &FireWeapon::weaponIndex);
    f.Field("targetPlayer", &FireWeapon::targetPlayer);
}

engine::Routine FireWeapon::ActionRoutine() {
    EnemyAIActionsBase* ai = EnemyAI();
    WeaponBase* weapon = EnemyWeaponIndex::Find(ai, weaponIndex);
    if (!weapon) {
        ReturnStatus(engine::TaskStatus::Failure);
        co_return;
    }
    if (!weapon->CanFire() || weapon->IsCoolingDown()) {
        ReturnStatus(engine::TaskStatus::Success);
        co_return;
    }
    // `ai` needs no null check here, because Find returns null for a null owner. Without
    // `targetPlayer` the weapon keeps the Target it already has.
    if (targetPlayer) weapon->Target = ai->PlayerCharacter();
    weapon->PrepareToFire(nullptr);
    for (;;) {
        if (!weapon->PreparingOrFiring()) {
            ReturnStatus(engine::TaskStatus::Success);
            co_return;
        }
        ai->AnimWalk(false);
        co_await engine::NextFrame{};
    }
}

HM_REGISTER_DERIVED(FireWeapon, EnemyAIRoutineAction);
