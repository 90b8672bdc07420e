/*
 * Turns a weapon index into a weapon pointer, checking the range first so that a wrong index is
 * logged with the enemy's name. The weapon list keeps ownership of what is returned.
 */
#include "enemies/EnemyWeaponIndex.h"

#include "characters/Character.h"
#include "combat/WeaponBase.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

WeaponBase* EnemyWeaponIndex::Find(Character* owner, int index) {
    if (!owner) return nullptr;
    const auto& weapons = owner->Weapons();
    if (index < 0 || index >= static_cast<int>(weapons.size())) {
        engine::Debug::LogError(owner->gameObject()->name() + ": no weapon at index " +
                                std::to_string(index) + " (it has " + std::to_string(weapons.size()) + ")");
        return nullptr;
    }
    return weapons[index].get();
}
