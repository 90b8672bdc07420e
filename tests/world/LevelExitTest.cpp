/*
 * Tests how a level exit opens and what it does once open. In a level booted without enemies it
 * opens by itself after half a second of real time, unless something holds the game paused, and
 * opening switches its effect on and the back wall's collider off. A player standing in the open
 * exit completes the level on a physics step. LevelExitTest boots levels through BootLevel and
 * counts completions, while ExitPullTest loads a separate scene to measure the pull on the
 * player's animator.
 */
#include <gtest/gtest.h>

#include "characters/PlayerCharacter.h"
#include "flow/GameBoot.h"
#include "flow/GameplayController.h"
#include "flow/LevelController.h"
#include "flow/TimeController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"
#include "world/LevelEnder.h"

namespace {

class LevelExitTest : public flowtest::GameFixture {
protected:
    void BootLevel(const std::string& scene) {
        BootWithoutEnemies(scene);
        exit = engine::FindObjectOfType<LevelEnder>();
        ASSERT_NE(exit, nullptr);
        effect = engine::GameObject::Find("LevelExit")->transform()->Find("OpenEffect")->gameObject();
        backWall = engine::GameObject::Find("backWall")->GetComponent<engine::BoxCollider>();
        LevelController::OnLevelCompleted.Subscribe([this] { ++completions; });
    }
    bool Open() const { return exit->Open(); }

    LevelEnder* exit = nullptr;
    engine::GameObject* effect = nullptr;
    engine::BoxCollider* backWall = nullptr;
    int completions = 0;
};

TEST_F(LevelExitTest, ALevelWithoutEnemiesOpensHalfARealSecondAfterLoading) {
    BootLevel("Level_1_2");
    EXPECT_FALSE(Open());
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(backWall->enabled());
    Frames(27);  // 0.45 s
    EXPECT_FALSE(Open());
    Frames(6);  // 0.55 s
    EXPECT_TRUE(Open());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(backWall->enabled());
}

TEST_F(LevelExitTest, TheWaitRunsOnRealTime) {
    BootLevel("Level_1_2");
    // Scaled time stands still from here, so a wait measured on it would never end.
    engine::Time::timeScale = 0.0f;
    Frames(33);
    EXPECT_TRUE(Open());
}

TEST_F(LevelExitTest, APauseHolderKeepsTheExitClosed) {
    BootLevel("Level_1_2");
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    TimeController::PauseGame(popup);
    // 120 frames are two seconds, four times the wait, so only the pause can be holding the exit
    // shut.
    Frames(120);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(backWall->enabled());
    TimeController::UnpauseGame(popup);
    // A single frame is enough: the wait is not started afresh when the pause ends.
    Frames(1);
    EXPECT_TRUE(Open());
}

TEST_F(LevelExitTest, APlayerWaitingInTheClosedExitLeavesOnceOnTheNextPhysicsStep) {
    BootLevel("Level_1_5");  // the episode's last level: completing it loads nothing
    LevelController::PlayerCharacter()->transform()->SetPosition(exit->transform()->position());
    ASSERT_TRUE(FramesUntil([this] { return Open(); }, 40));
    // Opening and leaving are separate steps; the player is already inside, but completion waits
    // for physics.
    EXPECT_EQ(completions, 0);
    // Frames of 1/60 s: at most two of them pass without a physics step.
    EXPECT_TRUE(FramesUntil([this] { return completions > 0; }, 3));
    // Another second of frames gives a second completion time to show up, were there one.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameplayController::currentLevel, nullptr);
    EXPECT_FALSE(engine::GameObject::Find("LevelExit")->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(LevelExitTest, WalkingIntoTheClosedExitDoesNothing) {
    BootLevel("Level_1_1");
    auto* player = LevelController::PlayerCharacter();
    player->transform()->SetPosition(exit->transform()->position());
    // Ten frames are about 0.17 s, well short of the half second after which the exit would open
    // by itself.
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Open());
}

TEST_F(LevelExitTest, OpeningTwiceChangesNothingTheSecondTime) {
    BootLevel("Level_1_1");
    exit->SetOpen(true);
    EXPECT_TRUE(effect->activeSelf());
    effect->SetActive(false);  // a second open must not touch the effect again
    exit->SetOpen(true);
    EXPECT_FALSE(effect->activeSelf());
    exit->SetOpen(false);
    EXPECT_FALSE(Open());
}

TEST_F(LevelExitTest, TheExitShowsTheLevelNumber) {
    BootLevel("Level_1_2");
    auto* text = engine::GameObject::Find("LevelExit")
                     ->transform()
                     ->Find("LevelNumText")
                     ->GetComponent<engine::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "1");
    LevelController::OnPlayerTriedExitLevel();
    Frames(1);
    // The text is looked up again because the old one belonged to the level that was just left.
    text = engine::GameObject::Find("LevelExit")
               ->transform()
               ->Find("LevelNumText")
               ->GetComponent<engine::WorldText>();
    EXPECT_EQ(text->text, "2");
}

class ExitPullTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("flow"); }
};

TEST_F(ExitPullTest, TheOpenExitPullsThePlayerByDistortedDistance) {
    engine::SceneManager::LoadSceneNow("ExitPull");
    // The scene is loaded directly rather than booted, so the controller is refreshed before it is
    // asked for the player.
    LevelController::Refresh();
    auto* exit = engine::FindObjectOfType<LevelEnder>();
    auto* player = LevelController::PlayerCharacter();
    auto* body = engine::GameObject::Find("Model")->GetComponent<engine::Animator>();
    ASSERT_TRUE(exit && player && body);

    // The pull is 1 - distance / 4, never below 0, with depth halved. {3, 0, 4} is 3 away and
    // gives 0.25; {0, 0, 0} is 4 away in depth, counted as 2, and gives 0.5; {0, 0, -7} counts as
    // 5.5, which is out of range.
    struct Case {
        engine::Vector3 position;
        float pull;
    };
    // The effect point is at (0, 0, 4) with a range of 4.
    const Case cases[] = {
        {{0, 0, 4}, 1.0f}, {{2, 0, 4}, 0.5f}, {{0, 0, 0}, 0.5f}, {{3, 0, 4}, 0.25f}, {{0, 0, -7}, 0.0f}};
    // On the effect point itself an open exit would pull with 1, so the 0 below comes from its
    // being closed.
    player->transform()->SetPosition({0, 0, 4});
    Frames(1);
    EXPECT_FLOAT_EQ(body->GetFloat("TeleportVFX"), 0.0f);  // closed: no pull
    exit->SetOpen(true);
    for (const Case& c : cases) {
        player->transform()->SetPosition(c.position);
        Frames(1);
        EXPECT_NEAR(body->GetFloat("TeleportVFX"), c.pull, 1e-5f) << c.position.x << ", " << c.position.z;
    }
}

}  // namespace
