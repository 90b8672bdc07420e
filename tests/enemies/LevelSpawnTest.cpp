#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/PlayerCharacter.h"
#include "enemies/EnemyRespawner.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTriggerZone.h"
#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "flow/Level.h"
#include "world/LevelEnder.h"

namespace {

class LevelSpawnTest : public flowtest::GameFixture {};

// Every level spawns one enemy per authored spawn point, and the shares those enemies carry add
// up to the level's totals; later levels field more and tougher enemies.
TEST_F(LevelSpawnTest, EveryLevelSpawnsItsPointsWithTheLevelsRewardsSplitAmongThem) {
    const char* levels[] = {"Level_1_1", "Level_1_2", "Level_1_3", "Level_1_4",
                            "Level_1_5", "Level_2_1", "Level_2_2", "Level_2_3"};
    int spawners = 0;
    for (const char* name : levels) {
        // Each level as the game starts it, in a fresh run.
        Restart();
        Boot(name);
        const Level* level = GameplayController::currentLevel;
        ASSERT_NE(level, nullptr) << name;
        std::vector<int> points;
        const auto zones = engine::FindObjectsOfType<EnemyTriggerZone>();
        for (EnemyTriggerZone* zone : zones) points.push_back(zone->SpawnEnemyCount());
        spawners += static_cast<int>(engine::FindObjectsOfType<EnemySpawner>().size());
        Frames(1);
        int coins = 0, xp = 0, charge = 0, total = 0;
        float heal = 0.0f;
        for (size_t z = 0; z < zones.size(); ++z) {
            int own = 0;
            for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
                if (e->EnemyTriggerZone() != zones[z]) continue;
                ++own;
                coins += e->CoinsReward();
                xp += e->ExperienceReward();
                charge += e->ChargeReward();
                heal += e->RecoveryHealthPart();
            }
            EXPECT_EQ(own, points[z]) << name << " zone " << zones[z]->gameObject()->name();
            EXPECT_TRUE(zones[z]->levelBasedValues.empty()) << name;
            total += own;
        }
        EXPECT_GE(total, 5) << name;
        EXPECT_EQ(total, static_cast<int>(LevelController::Enemies().size()))
            << name << ": no enemy placed by hand";
        EXPECT_EQ(coins, level->CoinsValue()) << name;
        EXPECT_EQ(xp, level->ExperienceValue()) << name;
        EXPECT_EQ(charge, level->ChargeValue()) << name;
        EXPECT_NEAR(heal, level->HealthRecovery(), 1e-5f) << name;
    }
    EXPECT_GE(spawners, 1);
}

// A player who kills an enemy every second opens the exit of every level, the one with a
// respawning zone too: its newcomers come only once a body is gone, two seconds after a death,
// and the exit opens half a second after the last death when nobody is left.
TEST_F(LevelSpawnTest, EveryLevelsExitOpensForAPlayerWhoKillsAnEnemyEverySecond) {
    const char* levels[] = {"Level_1_1", "Level_1_2", "Level_1_3", "Level_1_4",
                            "Level_1_5", "Level_2_1", "Level_2_2", "Level_2_3"};
    constexpr int kFramesPerKill = 60;
    int respawners = 0;
    for (const char* name : levels) {
        Restart();
        Boot(name);
        respawners += static_cast<int>(engine::FindObjectsOfType<EnemyRespawner>().size());
        Character* player = LevelController::PlayerCharacter();
        ASSERT_NE(player, nullptr) << name;
        int frame = 0;
        const auto exitOpen = [&] {
            // The hero is not what is tested here: it stays whole however slowly it kills.
            player->Heal(player->MaxHealth());
            if (++frame % kFramesPerKill == 0) {
                for (Enemy* enemy : engine::FindObjectsOfType<Enemy>()) {
                    if (!enemy->Alive()) continue;
                    enemy->TakeDamage(player, 1000000, {0, 0, 1}, false);
                    break;
                }
            }
            const auto* ender = engine::FindObjectOfType<LevelEnder>();
            return ender && ender->Open();
        };
        EXPECT_TRUE(FramesUntil(exitOpen, 60 * 60)) << name << ": the exit never opened";
    }
    EXPECT_GE(respawners, 1);
}

}  // namespace
