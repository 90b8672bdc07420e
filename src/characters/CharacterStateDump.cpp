// The characters' part of the state dump:
//   "player":  {"health", "maxHealth", "level", "experience", "nextLevelExperience", "charge",
//               "superMode", "position", "movingType", "abilities", "collectedMoney",
//               "collectedExperience", "target",
//               "weapons": [{"name", "class", "preparing", "cooldownLeft", "canFire"}]}
//   "enemies": [{"name", "kind", "health", "maxHealth", "position", "movingType", "found"}]
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "combat/ProjectileBase.h"
#include "combat/WeaponBase.h"
#include "flow/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeNames.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes a position as a bare array in x, y, z order, so a reader of the dump picks a coordinate
// by its place and not by a key.
Json Vector(const engine::Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Looks the name up by the enum's type and its integer value; the player's and the enemies' blocks
// share it, so both spell the same state alike.
std::string MovingTypeName(CharacterData::MovingType type) {
    return engine::EnumNames::Name(std::type_index(typeid(CharacterData::MovingType)),
                                   static_cast<int>(type));
}

void WritePlayer(Json& root) {
    PlayerCharacter* player = LevelController::PlayerCharacter();
    PlayerCharacterData* data = LevelController::PlayerCharacterData();
    // Without both the character and its data, the "player" key is left out altogether instead of
    // being written as null, so a reader must test for the key first.
    if (!player || !data) return;
    Json abilities = Json::array();
    // A null ability becomes an empty string and is not skipped, which keeps each index in step
    // with pickedAbilities.
    for (const AbilityBase* ability : data->pickedAbilities)
        abilities.push_back(ability ? ability->name() : "");
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the dump.
    Json block;
    block["health"] = data->CurrentHealth();
    block["maxHealth"] = data->_maxHealth;
    block["level"] = data->CurrentLevel();
    block["experience"] = data->CurrentExperience();
    block["nextLevelExperience"] = data->NextLevelExperience();
    block["charge"] = data->Charge();
    block["superMode"] = data->IsChargeSpending();
    block["position"] = Vector(player->transform()->position());
    block["movingType"] = MovingTypeName(player->MovingType());
    block["abilities"] = std::move(abilities);
    block["collectedMoney"] = data->CollectedEpisodeMoney();
    block["collectedExperience"] = data->CollectedEpisodeExperience();
    Enemy* target = player->LastEnemy();
    // Both branches are wrapped in Json because the conditional operator needs one common type;
    // with no current target the key stays, holding null.
    block["target"] = target ? Json(target->gameObject()->name()) : Json(nullptr);
    Json weapons = Json::array();
    for (const auto& weapon : player->Weapons()) {
        // Null weapons are dropped, so unlike the abilities, an index here need not match the
        // weapon's place in Weapons().
        if (!weapon) continue;
        // The JSON library turns a braced list of pairs that each start with a string into an
        // object, so this appends one object per weapon.
        weapons.push_back({{"name", weapon->WeaponName()},
                           {"class", engine::TypeNames::Of(*weapon)},
                           {"preparing", weapon->Preparing},
                           {"cooldownLeft", weapon->CooldownTimeLeft},
                           {"canFire", weapon->CanFire()}});
    }
    block["weapons"] = std::move(weapons);
    root["player"] = std::move(block);
}

void WriteProjectiles(Json& root) {
    Json projectiles = Json::array();
    for (ProjectileBase* projectile : engine::FindObjectsOfType<ProjectileBase>()) {
        // A projectile can be dead and still be found by the search, so dead ones are filtered
        // here.
        if (projectile->IsDead()) continue;
        projectiles.push_back({{"name", projectile->gameObject()->name()},
                               {"damage", projectile->GetFinalDamage()},
                               {"critical", projectile->IsCritical},
                               {"wallRicochets", projectile->WallRicochets()},
                               {"enemyRicochets", projectile->EnemyRicochets()},
                               {"position", Vector(projectile->transform()->position())}});
    }
    root["projectiles"] = std::move(projectiles);
}

void WriteEnemies(Json& root) {
    Json enemies = Json::array();
    for (const auto& entry : LevelController::Enemies()) {
        Enemy* enemy = entry.get();
        // Only empty references are skipped; Dead is not tested. With nothing to list, "enemies"
        // is still written, as an empty array.
        if (!enemy) continue;
        enemies.push_back({{"name", enemy->gameObject()->name()},
                           {"kind", enemy->Kind()},
                           {"health", enemy->Health()},
                           {"maxHealth", enemy->MaxHealth()},
                           {"position", Vector(enemy->transform()->position())},
                           {"movingType", MovingTypeName(enemy->MovingType())},
                           {"found", enemy->IsPlayerFound()}});
    }
    root["enemies"] = std::move(enemies);
}

// The constant exists for its initialiser: running the lambda during static initialisation adds
// the writer without a call from elsewhere. The three calls fix the key order: player, enemies,
// projectiles.
const bool g_registered = [] {
    engine::StateDump::AddWriter([](Json& root) {
        WritePlayer(root);
        WriteEnemies(root);
        WriteProjectiles(root);
    });
    return true;
}();

}  // namespace
