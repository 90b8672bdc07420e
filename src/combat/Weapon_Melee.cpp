#include "combat/Weapon_Melee.h"

HM_REGISTER_DERIVED(Weapon_Melee, WeaponBase);
