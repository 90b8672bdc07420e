#include "characters/PlayerCharacter.h"

#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"

void PlayerCharacter::Init() {
    // A later match replaces an earlier one.
    for (const auto& weapon : Weapons()) {
        if (auto* hat = dynamic_cast<Weapon_MushroomHat*>(weapon.get())) _mushroomHatWeapon = hat;
        if (auto* hand = dynamic_cast<Weapon_MushroomHand*>(weapon.get())) _mushroomHandWeapon = hand;
    }
}
#include "platform/assets/TypeRegistry.h"

HM_REGISTER_DERIVED(PlayerCharacter, Character);
