/*
 * Follows LevelController's lists of characters and enemies while characters are created, die, are
 * destroyed or lose their scene, and checks what hangs on them: the level exit and the end of the
 * episode. Tests start from a booted level that holds the player but no enemies, then add dummies
 * with SpawnEnemy and end them with Kill. The two lists are updated at different moments, which
 * several tests pin down.
 */
#include <gtest/gtest.h>

#include "characters/Enemy.h"
#include "characters/PlayerCharacter.h"
#include "enemies/EnemyAIDummy.h"
#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/core/GameObject.h"
#include "world/LevelEnder.h"

namespace {

class LevelRegistryTest : public flowtest::GameFixture {
protected:
    // The order matters: the base fixture comes first, then the level boots, and after that the
    // exit can be found, because it belongs to the loaded scene.
    void SetUp() override {
        GameFixture::SetUp();
        BootWithoutEnemies("Level_1_1");
        exit = engine::FindObjectOfType<LevelEnder>();
    }
    static Enemy* SpawnEnemy(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<EnemyAIDummy>();
    }
    // The flag is set before the event is raised, so subscribers already see a dead character when
    // they run. No damage or health is involved.
    static void Kill(Character* character) {
        character->Dead = true;
        character->OnDie.Raise(character, nullptr);
    }

    LevelEnder* exit = nullptr;
};

TEST_F(LevelRegistryTest, CharactersRegisterOnceWhenCreated) {
    ASSERT_EQ(LevelController::Characters().size(), 1u);  // the player
    EXPECT_EQ(LevelController::Characters()[0], LevelController::PlayerCharacter());
    EXPECT_TRUE(LevelController::Enemies().empty());

    Enemy* bat = SpawnEnemy("Bat");
    // Creating the enemy has already registered it, so this second call must be ignored: the count
    // is 2, player and bat, not 3.
    LevelController::AddCharacter(bat);
    EXPECT_EQ(LevelController::Characters().size(), 2u);
    ASSERT_EQ(LevelController::Enemies().size(), 1u);
    EXPECT_EQ(LevelController::Enemies()[0].get(), bat);
}

TEST_F(LevelRegistryTest, ADestroyedCharacterLeavesTheRegistryButNotTheEnemyList) {
    Enemy* bat = SpawnEnemy("Bat");
    // Destroyed without a death, so OnDie is not raised here and the enemy list gets no cause to
    // rebuild.
    engine::DestroyImmediate(bat->gameObject());
    EXPECT_EQ(LevelController::Characters().size(), 1u);
    ASSERT_EQ(LevelController::Enemies().size(), 1u);  // rebuilt only on the next register or death
    // The stale entry is an emptied reference, so code that walks this list has to test an entry
    // before using it.
    EXPECT_FALSE(LevelController::Enemies()[0]);
    // Registering the ghost rebuilds the list: the dead entry drops out as the ghost comes in,
    // leaving 1 instead of 2.
    SpawnEnemy("Ghost");
    EXPECT_EQ(LevelController::Enemies().size(), 1u);
}

TEST_F(LevelRegistryTest, TheExitOpensHalfASecondAfterTheLastEnemyDied) {
    Enemy* bat = SpawnEnemy("Bat");
    Enemy* ghost = SpawnEnemy("Ghost");
    // Nothing to gather, so the exit waits for the check alone.
    for (Enemy* enemy : {bat, ghost}) {
        enemy->CoinsReward(0);
        enemy->ExperienceReward(0);
    }
    // A full second, twice the opening delay, shows that living enemies keep the exit shut.
    Frames(60);
    EXPECT_FALSE(exit->Open());

    Kill(bat);
    // No frame has run since the kill, so the list is rebuilt while the death event is being
    // handled.
    EXPECT_EQ(LevelController::Enemies().size(), 1u);
    Frames(18);  // 0.3 s: the second death restarts the wait
    Kill(ghost);
    EXPECT_TRUE(LevelController::Enemies().empty());
    Frames(24);  // 0.4 s after the last death, 0.7 s after the first
    EXPECT_FALSE(exit->Open());
    // 24 + 8 = 32 frames, about 0.53 s after the last death and just past the half second.
    Frames(8);
    EXPECT_TRUE(exit->Open());
}

TEST_F(LevelRegistryTest, ThePlayersDeathEndsTheEpisode) {
    ASSERT_NE(GameplayController::currentLevel, nullptr);
    Kill(LevelController::PlayerCharacter());
    EXPECT_EQ(GameplayController::currentLevel, nullptr);
    EXPECT_TRUE(LevelController::Characters().empty());
    // Ending the episode does not request a scene change by itself.
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

TEST_F(LevelRegistryTest, TheRegistryEmptiesWithItsScene) {
    SpawnEnemy("Bat");
    engine::SceneManager::LoadScene("Level_1_2");
    // The load is only requested above; these frames let it happen and let the new level's zones
    // spawn.
    Frames(2);
    // The new level's player and the five enemies its zones spawn; the bat went with the old scene.
    EXPECT_EQ(LevelController::Characters().size(), 6u);
    EXPECT_NE(LevelController::PlayerCharacter(), nullptr);
    ASSERT_EQ(LevelController::Enemies().size(), 5u);
    for (const auto& enemy : LevelController::Enemies()) EXPECT_NE(enemy->gameObject()->name(), "Bat");
}

}  // namespace
