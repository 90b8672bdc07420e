/*
 * Passes the animation's firing moment straight on to the inherited Fire.
 */
#pragma once

#include "combat/WeaponBase.h"

class Weapon_MushroomHand : public WeaponBase {
public:
    void TriggerFire() override { Fire(); }
};
