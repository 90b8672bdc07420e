/*
 * Fixes the layout of the character part of the state dump. The test boots a level without its
 * enemies, adds a single damaged bat, runs one frame and then calls the registered dump writers
 * itself. The player's keys are compared in order, and the values of both characters against their
 * known starting state.
 */
#include <gtest/gtest.h>

#include "characters/Enemy.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/GameBoot.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"

namespace {

class CharacterStateDumpTest : public flowtest::GameFixture {};

TEST_F(CharacterStateDumpTest, ThePlayerAndEveryEnemyAreDumpedWithTheFixedKeys) {
    BootWithoutEnemies("Level_1_1");
    engine::GameObject* object = engine::GameObject::Create("Bat #1");
    object->transform()->SetPosition({1, 0, 2});
    auto* bat = object->AddComponent<EnemyAIDummy>();
    auto data = engine::Instantiate(engine::Resources::Load<CharacterData>("Characters/Bat Data"));
    // Health is set to the full 120 first, so the 20 damage below leaves the 100 expected in the
    // dump.
    data->SetCurrentHealth(data->_maxHealth);
    bat->CharacterDataInstance(std::move(data));
    bat->TakeDamage(nullptr, 20, {}, false);
    Frames(1);

    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    // The writers all add to the same root object, each putting in its own sections.
    for (const auto& writer : engine::StateDump::Writers()) writer(root);

    const auto& player = root.at("player");
    // The ordered JSON type keeps keys in the order they were inserted, so this list checks their
    // order as well as their names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : player.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"health", "maxHealth", "level", "experience", "nextLevelExperience",
                                        "charge", "superMode", "position", "movingType", "abilities",
                                        "collectedMoney", "collectedExperience", "target", "weapons"}));
    EXPECT_EQ(player["health"], 500);
    EXPECT_EQ(player["level"], 1);
    EXPECT_EQ(player["nextLevelExperience"], 100);
    EXPECT_EQ(player["movingType"], "Walk");
    EXPECT_EQ(player["position"], nlohmann::ordered_json::array({0.0, 0.0, -9.0}));
    EXPECT_TRUE(player["target"].is_null());  // the weapons are still locked
    ASSERT_EQ(player["weapons"].size(), 2u);
    // cooldownLeft is compared with itself because its value depends on the time passed; the key
    // must still be present and in its place.
    EXPECT_EQ(player["weapons"][0],
              nlohmann::ordered_json({{"name", "MushroomHat"},
                                      {"class", "Weapon_MushroomHat"},
                                      {"preparing", false},
                                      {"cooldownLeft", player["weapons"][0]["cooldownLeft"]},
                                      {"canFire", true}}));
    EXPECT_EQ(player["weapons"][1]["class"], "Weapon_MushroomHand");
    EXPECT_TRUE(root.at("projectiles").empty());

    // The level was booted without enemies, so the bat made above must be the only entry.
    ASSERT_EQ(root.at("enemies").size(), 1u);
    const auto& enemy = root["enemies"][0];
    EXPECT_EQ(enemy["name"], "Bat #1");
    EXPECT_EQ(enemy["kind"], "Bat");
    EXPECT_EQ(enemy["health"], 100);
    EXPECT_EQ(enemy["maxHealth"], 120);
    EXPECT_EQ(enemy["movingType"], "Soar");
    EXPECT_EQ(enemy["position"][2], 2.0);
    EXPECT_EQ(enemy["found"], false);
}

}  // namespace
