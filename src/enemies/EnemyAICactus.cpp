/*
 * Attacks by handing the player to the Weapon_Cactus that Init looked up, after switching the walk
 * animation off.
 */
#include "enemies/EnemyAICactus.h"

#include "characters/PlayerCharacter.h"
#include "combat/Weapon_Cactus.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void EnemyAICactus::Init() {
    weaponCactus = GetWeaponByType<Weapon_Cactus>();
}

void EnemyAICactus::AttackPlayerImplementation() {
    if (Dead) return;
    engine::Debug::Log(gameObject()->name() + " dead: False");
    ShootForward();
}

void EnemyAICactus::ShootForward() {
    AnimWalk(false);
    // Without that weapon the attack only stops the walk animation.
    if (Weapon_Cactus* weapon = weaponCactus.get()) weapon->PrepareToFire(PlayerCharacter());
}

HM_REGISTER_DERIVED(EnemyAICactus, EnemyAIActionsBase);
