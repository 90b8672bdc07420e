/*
 * Registers Weapon_Cactus as a component type whose base is WeaponBase.
 */
#include "combat/Weapon_Cactus.h"

HM_REGISTER_DERIVED(Weapon_Cactus, WeaponBase);
