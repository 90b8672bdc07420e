#pragma once

#include "combat/WeaponBase.h"

// Its type tells the weapon's role; its firing comes with the concrete weapons.
class Weapon_Melee : public WeaponBase {};
