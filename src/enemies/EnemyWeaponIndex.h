#pragma once

class Character;
class WeaponBase;

// Looks up a tree task's weapon by its index in the enemy's weapon list.
class EnemyWeaponIndex {
public:
    // The weapon, or null (an index outside the list is logged as an authoring error).
    static WeaponBase* Find(Character* owner, int index);
};
