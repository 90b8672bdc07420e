/*
 * Ties the group asset to its authored data: the names of its fields and the text names of its
 * group types.
 */
#include "enemies/EnemyGroup.h"

#include "platform/assets/Prefab.h"
#include "platform/core/EnumNames.h"

namespace {
// The constant exists so that its initialiser runs the registration during static initialisation.
// A new group type needs its own entry here to have a name.
const bool g_groupTypeNames = engine::EnumNames::Register<EnemyGroup::EnemyGroupType>({
    {"Archers", EnemyGroup::EnemyGroupType::Archers},
    {"Bats", EnemyGroup::EnemyGroupType::Bats},
    {"Knights", EnemyGroup::EnemyGroupType::Knights},
    {"Cactus", EnemyGroup::EnemyGroupType::Cactus},
    {"Ghosts", EnemyGroup::EnemyGroupType::Ghosts},
});
}  // namespace

void EnemyGroup::DescribeFields(engine::FieldTable<EnemyGroup>& f) {
    f.Field("GroupTypeIcon", &EnemyGroup::GroupTypeIcon)
        .Field("Enemies", &EnemyGroup::Enemies)
        .Field("_wanderAreaColor", &EnemyGroup::_wanderAreaColor)
        .Field("_enemyTriggerZoneColor", &EnemyGroup::_enemyTriggerZoneColor)
        .Field("_spawnPointEnemyTriggerZoneColor", &EnemyGroup::_spawnPointEnemyTriggerZoneColor);
}

HM_REGISTER_DERIVED(EnemyGroup, engine::DataAsset);
