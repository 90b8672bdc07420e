/*
 * Registers Weapon_MushroomHand as a component type whose base is WeaponBase.
 */
#include "combat/Weapon_MushroomHand.h"

HM_REGISTER_DERIVED(Weapon_MushroomHand, WeaponBase);
