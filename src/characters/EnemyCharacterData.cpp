/*
 * Binds the tuning shared by the enemy kinds to field names and registers the type beneath
 * CharacterData, so that kinds deriving from it need describe only what they add.
 */
#include "characters/EnemyCharacterData.h"

#include "platform/assets/Prefab.h"

// Each string is paired with a member by hand, so renaming a member does not rename its field. The
// leading underscore in "_minMaxWalkAroundTime" is part of the name. A field that is given no
// value keeps the default from its member initialiser.
void EnemyCharacterData::DescribeFields(engine::FieldTable<EnemyCharacterData>& f) {
    f.Field("moveAwayTime", &EnemyCharacterData::moveAwayTime)
        .Field("moveAwayCooldown", &EnemyCharacterData::moveAwayCooldown)
        .Field("hasSafeDistanceToPlayer", &EnemyCharacterData::hasSafeDistanceToPlayer)
        .Field("safeDistanceToPlayer", &EnemyCharacterData::safeDistanceToPlayer)
        .Field("stopWanderingWhenPlayerFound", &EnemyCharacterData::stopWanderingWhenPlayerFound)
        .Field("wanderAreaRadius", &EnemyCharacterData::wanderAreaRadius)
        .Field("minMaxWanderTime", &EnemyCharacterData::minMaxWanderTime)
        .Field("minMaxWanderPauseTime", &EnemyCharacterData::minMaxWanderPauseTime)
        .Field("_minMaxWalkAroundTime", &EnemyCharacterData::_minMaxWalkAroundTime)
        .Field("_minMaxWalkAroundPauseTime", &EnemyCharacterData::_minMaxWalkAroundPauseTime)
        .Field("spawnChildrenOnDeath", &EnemyCharacterData::spawnChildrenOnDeath)
        .Field("spawnChildTemplate", &EnemyCharacterData::spawnChildTemplate)
        .Field("spawnChildCount", &EnemyCharacterData::spawnChildCount)
        .Field("spawnChildRandomOffsetDistance", &EnemyCharacterData::spawnChildRandomOffsetDistance)
        .Field("meleeWeaponRange", &EnemyCharacterData::meleeWeaponRange)
        .Field("meleeWeaponDamage", &EnemyCharacterData::meleeWeaponDamage)
        .Field("meleeWeaponCooldown", &EnemyCharacterData::meleeWeaponCooldown);
}

HM_REGISTER_DERIVED(EnemyCharacterData, CharacterData);
