/*
 * Drives scene loads at the edges of the episode flow: repeated main menu loads, Bootstrap loaded
 * in the middle of an episode, and a level that belongs to no episode. Each test boots a scene
 * from its own temporary copy of the flow content, then reads GameplayController's static state
 * and the engine log. LoadScene needs a frame before its effect is checked, while LoadSceneNow is
 * checked straight away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A small copy of the flow fixture in a folder of its own, so a test can add content while the
// game runs.
class SceneFlowEdgeTest : public flowtest::GameFixture {
protected:
    // The folder must exist and be filled before the base set-up runs, because contentDir answers
    // from _content and would otherwise return an empty path.
    void SetUp() override {
        _content =
            fs::temp_directory_path() /
            ("hollowmere-flow-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run can leave this folder behind, and fs::copy reports an error when a
        // target file already exists.
        fs::remove_all(_content);
        fs::copy(FixturePath("flow"), _content, fs::copy_options::recursive);
        GameFixture::SetUp();
    }
    // The game is shut down before its content is deleted. The error_code overload does not throw
    // on a file system error, so a failed clean-up does not fail the test.
    void TearDown() override {
        GameFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(_content, ignored);
    }
    std::string contentDir() const override { return _content.string(); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // complete when the next scene load reads it. The episode has no levels.
    void AddEpisode(const std::string& file, int index) {
        std::ofstream(_content / "resources" / "Episodes" / file)
            << R"({"type": "Episode", "index": )" << index << R"(, "Levels": []})";
    }

    fs::path _content;
};

TEST_F(SceneFlowEdgeTest, EveryMainMenuLoadReadsTheEpisodesAgain) {
    Boot("MainMenu");
    ASSERT_EQ(GameplayController::Episodes().size(), 2u);
    AddEpisode("Gamma.json", 3);
    engine::SceneManager::LoadScene("MainMenu");
    Frames(1);
    // The fixture's two episodes plus the one just written. The new one has index 3 and sits at
    // position 2, so an episode's index is not its position in the list.
    ASSERT_EQ(GameplayController::Episodes().size(), 3u);
    EXPECT_EQ(GameplayController::Episodes()[2]->index, 3);
}

TEST_F(SceneFlowEdgeTest, BootstrapLoadsChangeNothing) {
    Boot("MainMenu");
    GameplayController::StartEpisode(1);
    Frames(1);
    ASSERT_EQ(SceneName(), "Alpha_1");
    // Kept as a pointer so the check below proves that the very same level is still current, not
    // merely an equal one.
    Level* level = GameplayController::currentLevel;
    engine::SceneManager::LoadSceneNow("Bootstrap");
    EXPECT_TRUE(log().Contains("Scene loaded: Bootstrap", LogLevel::Info));
    EXPECT_EQ(GameplayController::currentLevel, level);
    EXPECT_EQ(GameplayController::CurrentEpisode()->index, 1);
}

TEST_F(SceneFlowEdgeTest, LoadingBootstrapDuringAnEpisodeLogsNoErrorOrWarning) {
    Boot("MainMenu");
    GameplayController::StartEpisode(1);
    Frames(1);
    ASSERT_EQ(SceneName(), "Alpha_1");
    // Booting and starting the episode may log on their own, so the counts below must cover the
    // Bootstrap load alone.
    log().Clear();
    engine::SceneManager::LoadSceneNow("Bootstrap");
    // One frame gives code that runs after the load a chance to log as well.
    Frames(1);
    EXPECT_EQ(log().CountOf(LogLevel::Error), 0);
    EXPECT_EQ(log().CountOf(LogLevel::Warning), 0);
    EXPECT_EQ(log().CountOf(LogLevel::Exception), 0);
}

TEST_F(SceneFlowEdgeTest, AStrayLevelWithNoEpisodeCurrentIsTreatedAsLevelZeroOfTheFirst) {
    // Boots straight into the level with no episode started, which is what triggers the fallback.
    Boot("Stray");
    EXPECT_TRUE(
        log().Contains("Current scene doesnt exist in any of Episodes! Assuming it is Episode 1 Level 0...",
                       LogLevel::Warning));
    ASSERT_NE(GameplayController::CurrentEpisode(), nullptr);
    EXPECT_EQ(GameplayController::CurrentEpisode()->name(), "Alpha");
    EXPECT_EQ(GameplayController::LevelNum, 0);
    // Compares addresses: the current level must be the episode's own entry, not a copy.
    EXPECT_EQ(GameplayController::currentLevel, &GameplayController::CurrentEpisode()->Levels[0]);
    EXPECT_FALSE(log().Contains("Current episode level"));
    EXPECT_TRUE(GameplayController::EpisodeStarted());

    // Completing it goes on by position in that episode.
    LevelController::OnPlayerTriedExitLevel();
    // Position 0 was assumed, so the next level is number 1, Alpha_2, although the scene just left
    // was not Alpha_1.
    Frames(1);
    EXPECT_EQ(SceneName(), "Alpha_2");
    EXPECT_EQ(GameplayController::LevelNum, 1);
}

TEST_F(SceneFlowEdgeTest, ALevelOutsideTheCurrentEpisodeIsRefusedWithoutACrash) {
    Boot("MainMenu");
    GameplayController::StartEpisode(1);
    Frames(1);
    // Here an episode is current, so the fallback to the first episode does not apply: the load
    // logs an error and the level number stays at the 0 set by the start.
    engine::SceneManager::LoadSceneNow("Stray");
    EXPECT_TRUE(log().Contains("Scene Stray is not a level of the current episode 1", LogLevel::Error));
    EXPECT_EQ(GameplayController::LevelNum, 0);
}

}  // namespace
