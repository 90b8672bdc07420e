/*
 * Runs the inherited Fire when the animation reaches its firing moment.
 */
#pragma once

#include "combat/WeaponBase.h"

class Weapon_Cactus : public WeaponBase {
public:
    void TriggerFire() override { Fire(); }
};
