/*
 * Follows the game from its bootstrap scene to the main menu and through the levels of an episode.
 * The tests drive GameplayController and LevelController directly, then read the active scene, the
 * controllers' static state and the log. A requested scene load stays pending until a frame runs,
 * so what is checked before Frames() is the state between the request and the new scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "flow/GameBoot.h"
#include "flow/GameManager.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"

namespace {

using engine::LogLevel;

class GameFlowTest : public flowtest::GameFixture {
protected:
    // Returns nothing because ASSERT_TRUE needs a void function. The menu is not the first scene:
    // the bootstrap scene loads it within a few frames.
    void BootToMainMenu() {
        Boot();
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "MainMenu"; }, 5));
    }
    // Walks out of the current level the way the exit does.
    void CompleteLevel() {
        // The exit only requests the next level; the frame after it carries out the load.
        LevelController::OnPlayerTriedExitLevel();
        Frames(1);
    }
    static nlohmann::ordered_json Dump() {
        nlohmann::ordered_json root;
        // Each registered writer adds its own part to the same root, so the result holds the whole
        // state in one object.
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        return root;
    }
};

TEST_F(GameFlowTest, BootGoesThroughTheBootstrapSceneToTheMainMenu) {
    BootToMainMenu();
    EXPECT_TRUE(log().Contains("Scene loaded: Bootstrap", LogLevel::Info));
    EXPECT_TRUE(log().Contains("Scene loaded: MainMenu", LogLevel::Info));
    ASSERT_NE(GameManager::GameSettings(), nullptr);
    EXPECT_EQ(GameManager::GameSettings()->WallsLayerName(), "Wall");
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    ASSERT_EQ(GameplayController::Episodes().size(), 2u);
    EXPECT_EQ(GameplayController::Episodes()[0]->index, 1);
    EXPECT_EQ(GameplayController::Episodes()[0]->Levels.size(), 5u);
    EXPECT_EQ(GameplayController::Episodes()[1]->index, 2);
    EXPECT_EQ(GameplayController::Episodes()[1]->Levels.size(), 3u);
    EXPECT_EQ(GameplayController::CurrentEpisode(), nullptr);
    EXPECT_EQ(log().CountOf(LogLevel::Warning) + log().CountOf(LogLevel::Error), 0);
}

TEST_F(GameFlowTest, StartingEpisodeOneLoadsItsFirstLevel) {
    BootToMainMenu();
    GameplayController::StartEpisode(1);
    Frames(1);
    EXPECT_EQ(SceneName(), "Level_1_1");
    Episode* episode = GameplayController::CurrentEpisode();
    ASSERT_NE(episode, nullptr);
    EXPECT_EQ(episode->index, 1);
    // Levels count from 0 while episodes and scene names count from 1, so LevelNum 0 goes with
    // Level_1_1.
    EXPECT_EQ(GameplayController::LevelNum, 0);
    // Compares addresses: currentLevel must point into the episode's own list, not at a copy.
    EXPECT_EQ(GameplayController::currentLevel, &episode->Levels[0]);
    EXPECT_TRUE(GameplayController::EpisodeStarted());
    EXPECT_TRUE(log().Contains("Current Episode: 1", LogLevel::Info));
    EXPECT_TRUE(log().Contains("Current episode level: 0", LogLevel::Info));
    EXPECT_NE(LevelController::PlayerCharacter(), nullptr);
}

TEST_F(GameFlowTest, EachCompletionLoadsTheNextLevelAndTheLastEndsTheEpisode) {
    BootToMainMenu();
    GameplayController::StartEpisode(1);
    Frames(1);
    // Four completions lead from Level_1_1 to Level_1_5. With next = 1 the scene is Level_1_2 and
    // LevelNum is 1.
    for (int next = 1; next < 5; ++next) {
        CompleteLevel();
        const std::string expected = "Level_1_" + std::to_string(next + 1);
        EXPECT_EQ(SceneName(), expected);
        EXPECT_EQ(GameplayController::LevelNum, next);
        EXPECT_EQ(GameplayController::currentLevel->sceneName, expected);
    }
    // Called without CompleteLevel()'s frame, so that the lack of a pending load is seen before a
    // frame could hide it.
    LevelController::OnPlayerTriedExitLevel();
    EXPECT_EQ(GameplayController::currentLevel, nullptr);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    // No level follows, so the last scene has to stay loaded until the main menu is asked for.
    Frames(2);
    EXPECT_EQ(SceneName(), "Level_1_5");
    EXPECT_EQ(GameplayController::CurrentEpisode()->index, 1);  // stays current

    GameplayController::LoadMainMenu();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(GameFlowTest, RestartingKeepsTheEpisodeStartedAndAnotherEpisodeStartsAfresh) {
    BootToMainMenu();
    GameplayController::StartEpisode(1);
    Frames(1);
    CompleteLevel();
    ASSERT_EQ(SceneName(), "Level_1_2");

    GameplayController::RestartCurrentEpisode();
    Frames(1);
    EXPECT_EQ(SceneName(), "Level_1_1");
    EXPECT_EQ(GameplayController::LevelNum, 0);
    EXPECT_TRUE(GameplayController::EpisodeStarted());
    int episodeLogs = 0;
    // Each match adds 1. A total of one means that the restart did not announce the episode a
    // second time.
    for (const auto& entry : log().Entries()) episodeLogs += entry.message == "Current Episode: 1";
    EXPECT_EQ(episodeLogs, 1);
    // Must be checked before episode 2 starts, since that start does log the unloading.
    EXPECT_FALSE(log().Contains("Unloading current episode"));

    GameplayController::StartEpisode(2);
    EXPECT_FALSE(GameplayController::EpisodeStarted());  // until its first level has loaded
    EXPECT_TRUE(log().Contains("Unloading current episode Episode 1", LogLevel::Info));
    EXPECT_TRUE(log().Contains("Current Episode: 2", LogLevel::Info));
    Frames(1);
    EXPECT_EQ(SceneName(), "Level_2_1");
    EXPECT_TRUE(GameplayController::EpisodeStarted());
}

TEST_F(GameFlowTest, ALevelStartedDirectlyIsPlacedInItsEpisode) {
    // Boots straight into the level without the menu or StartEpisode(), so the episode and level
    // number have to be worked out from the scene.
    BootWithoutEnemies("Level_1_2");
    EXPECT_FALSE(log().Contains("Current scene doesnt exist"));
    ASSERT_NE(GameplayController::CurrentEpisode(), nullptr);
    EXPECT_EQ(GameplayController::CurrentEpisode()->index, 1);
    EXPECT_EQ(GameplayController::LevelNum, 1);
    // Two seconds give the exit time to open now that there is nobody left to fight.
    Frames(120);
    auto dump = Dump();
    EXPECT_EQ(dump["episode"], 1);
    EXPECT_EQ(dump["levelNum"], 1);
    EXPECT_EQ(dump["level"]["exitOpen"], true);
    // The one character left is the player.
    EXPECT_EQ(dump["level"]["characters"], 1);
    EXPECT_EQ(dump["level"]["enemies"], 0);
    const float min[] = {-6.0f, -0.1f, -13.0f}, max[] = {6.0f, 0.0f, 13.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(dump["level"]["min"][i].get<float>(), min[i], 1e-4f);
        EXPECT_NEAR(dump["level"]["max"][i].get<float>(), max[i], 1e-4f);
    }
}

TEST_F(GameFlowTest, AnUnknownEpisodeIndexIsReportedAndLoadsNothing) {
    BootToMainMenu();
    // Only indices 1 and 2 exist. The request has to end in a logged error with the current scene
    // left alone.
    GameplayController::StartEpisode(7);
    EXPECT_TRUE(log().Contains("There is no episode with index 7", LogLevel::Error));
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

}  // namespace
