// The characters' part of the state dump:
//   "player":  {"health", "maxHealth", "level", "experience", "nextLevelExperience", "charge",
//               "superMode", "position", "movingType", "abilities", "collectedMoney",
//               "collectedExperience"}
//   "enemies": [{"name", "kind", "health", "maxHealth", "position", "movingType"}]
#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "flow/LevelController.h"
#include "platform/core/EnumNames.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"

namespace {

using Json = nlohmann::ordered_json;

Json Vector(const engine::Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

std::string MovingTypeName(CharacterData::MovingType type) {
    return engine::EnumNames::Name(std::type_index(typeid(CharacterData::MovingType)),
                                   static_cast<int>(type));
}

void WritePlayer(Json& root) {
    PlayerCharacter* player = LevelController::PlayerCharacter();
    PlayerCharacterData* data = LevelController::PlayerCharacterData();
    if (!player || !data) return;
    Json abilities = Json::array();
    for (const AbilityBase* ability : data->pickedAbilities)
        abilities.push_back(ability ? ability->name() : "");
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
    root["player"] = std::move(block);
}

void WriteEnemies(Json& root) {
    Json enemies = Json::array();
    for (const auto& entry : LevelController::Enemies()) {
        Enemy* enemy = entry.get();
        if (!enemy) continue;
        enemies.push_back({{"name", enemy->gameObject()->name()},
                           {"kind", enemy->Kind()},
                           {"health", enemy->Health()},
                           {"maxHealth", enemy->MaxHealth()},
                           {"position", Vector(enemy->transform()->position())},
                           {"movingType", MovingTypeName(enemy->MovingType())}});
    }
    root["enemies"] = std::move(enemies);
}

const bool g_registered = [] {
    engine::StateDump::AddWriter([](Json& root) {
        WritePlayer(root);
        WriteEnemies(root);
    });
    return true;
}();

}  // namespace
