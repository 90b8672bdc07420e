/*
 * Registers Weapon_SkeletonArcher as a component type whose base is WeaponBase.
 */
#include "combat/Weapon_SkeletonArcher.h"

HM_REGISTER_DERIVED(Weapon_SkeletonArcher, WeaponBase);
