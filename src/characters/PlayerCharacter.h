#pragma once

#include "characters/Character.h"
#include "platform/core/ObjectRef.h"

class Weapon_MushroomHand;
class Weapon_MushroomHat;

// The character the player steers. Its live data is the episode's player data. Steering, target
// choice and firing come with the player's controls.
class PlayerCharacter : public Character {
public:
    Weapon_MushroomHand* MushroomHandWeapon() const { return _mushroomHandWeapon.get(); }
    Weapon_MushroomHat* MushroomHatWeapon() const { return _mushroomHatWeapon.get(); }

protected:
    void Init() override;

private:
    engine::ObjectRef<Weapon_MushroomHand> _mushroomHandWeapon;
    engine::ObjectRef<Weapon_MushroomHat> _mushroomHatWeapon;
};
