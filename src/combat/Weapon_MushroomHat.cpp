/*
 * Registers Weapon_MushroomHat as a component type whose base is WeaponBase.
 */
#include "combat/Weapon_MushroomHat.h"

HM_REGISTER_DERIVED(Weapon_MushroomHat, WeaponBase);
