/*
 * Attacks by stopping the walk animation and handing the player to the bow weapon that Init looked
 * up.
 */
#include "enemies/EnemyAISkeletonArcher.h"

#include "characters/PlayerCharacter.h"
#include "combat/Weapon_SkeletonArcher.h"

void EnemyAISkeletonArcher::Init() {
    _weaponSkeletonArcher = GetWeaponByType<Weapon_SkeletonArcher>();
}

void EnemyAISkeletonArcher::AttackPlayerImplementation() {
    // A dead archer neither changes its animation nor fires.
    if (Dead) return;
    ShootForward();
}

void EnemyAISkeletonArcher::ShootForward() {
    AnimWalk(false);
    if (Weapon_SkeletonArcher* weapon = _weaponSkeletonArcher.get()) weapon->PrepareToFire(PlayerCharacter());
}

HM_REGISTER_DERIVED(EnemyAISkeletonArcher, EnemyAIActionsBase);
