/*
 * Runs the enemy AI's behaviour-tree tasks one at a time on a live enemy and checks the status
 * they end with. A test spawns an archer or a bat at a chosen distance from the player, hands it a
 * tree whose root is the task under test, then ticks that tree once by hand or runs whole frames
 * until it finishes. A single tick shows what a task answers at once, while counted frames, sixty
 * to the second, show how long it keeps running. Giving the same enemy a second task replaces the
 * first, so a test can look at what the first left behind, such as a cooldown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "characters/EnemyCharacterData.h"
#include "characters/PlayerCharacter.h"
#include "combat/WeaponBase.h"
#include "enemies/CanMoveAwayFromPlayer.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyAIBat.h"
#include "enemies/FireWeapon.h"
#include "enemies/IdleAction.h"
#include "enemies/IsPlayerFoundAndAlive.h"
#include "enemies/IsPlayerInAttackRange.h"
#include "enemies/IsPlayerTooClose.h"
#include "enemies/IsWeaponCanReachPlayer.h"
#include "enemies/IsWeaponReady.h"
#include "enemies/MoveAwayFromPlayer.h"
#include "enemies/MoveToPlayer.h"
#include "enemies/SetCanPassObstacles.h"
#include "enemies/TurnToPlayer.h"
#include "enemies/WalkAroundForTime.h"
#include "enemies/Wander.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Time.h"
#include "util/DVector3.h"

namespace {

using engine::TaskStatus;

// Serves as a task factory: New<T>, named without a call, fits the std::function column of a case
// table, and each call builds a fresh task with its default settings.
template <typename T>
std::shared_ptr<engine::Task> New() {
    return std::make_shared<T>();
}
using engine::Vector3;

class EnemyTasksTest : public enemiestest::EnemiesFixture {
protected:
    // An archer whose tree runs only `task`, once. The player stands at (0, 0, -9).
    EnemyAIActionsBase* Archer(const Vector3& at) {
        auto* archer = SpawnQuiet<EnemyAIActionsBase>("Skeleton Archer", at);
        Frames(1);
        return archer;
    }

    // The enemy must already carry a BehaviorTree. Restarting is switched off so that a finished
    // tree stays finished and its status can be read afterwards, and the root is in place before
    // the tree is enabled.
    static engine::BehaviorTree* Give(Enemy* enemy, std::shared_ptr<engine::Task> task) {
        auto* tree = enemy->GetComponent<engine::BehaviorTree>();
        tree->SetRestartWhenComplete(false);
        tree->SetRoot(std::move(task));
        tree->SetEnabled(true);
        return tree;
    }

    // Runs frames until the tree has finished; the frames it took, or -1.
    int FramesUntilDone(engine::BehaviorTree* tree, int maxFrames) {
        // A frame runs before the first look, so a task that ends in its first update gives 1,
        // never 0. A result above 0 therefore means that the tree finished in time.
        for (int i = 1; i <= maxFrames; ++i) {
            Frames(1);
            if (tree->isFinished()) return i;
        }
        return -1;
    }
};

TEST_F(EnemyTasksTest, ConditionsAnswerTheAIsTests) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<engine::Task>()> task;
        Vector3 at;
        // Runs after the archer has spawned but before its tree ticks, to put the archer into the
        // state that the condition has to judge.
        std::function<void(EnemyAIActionsBase&)> setup;
        TaskStatus expected;
    };
    const auto none = [](EnemyAIActionsBase&) {};
    const auto found = [](EnemyAIActionsBase& e) { e.SetPlayerFound(); };
    // With the player at (0, 0, -9), an archer at (5, 0, -9) is 5 away, near enough for the range,
    // closeness and clear-shot conditions. One at (5, 0, 8) is about 17.7 away, the root of 25 +
    // 289, and fails all three.
    const std::vector<Case> cases = {
        {"not found", New<IsPlayerFoundAndAlive>, {5.5f, 0, -9}, none, TaskStatus::Failure},
        {"found", New<IsPlayerFoundAndAlive>, {4, 0, -9}, found, TaskStatus::Success},
        {"in range", New<IsPlayerInAttackRange>, {5, 0, -9}, none, TaskStatus::Success},
        {"out of range", New<IsPlayerInAttackRange>, {5, 0, 8}, none, TaskStatus::Failure},
        {"too close", New<IsPlayerTooClose>, {5, 0, -9}, none, TaskStatus::Success},
        {"far enough", New<IsPlayerTooClose>, {5, 0, 8}, none, TaskStatus::Failure},
        {"clear shot", New<IsWeaponCanReachPlayer>, {5, 0, -9}, none, TaskStatus::Success},
        {"shot out of reach", New<IsWeaponCanReachPlayer>, {5, 0, 8}, none, TaskStatus::Failure},
        {"may move away", New<CanMoveAwayFromPlayer>, {5, 0, -9}, none, TaskStatus::Success},
        {"moved away just now",
         New<CanMoveAwayFromPlayer>,
         {5, 0, -9},
         [](EnemyAIActionsBase& e) { e.MoveAwayFromPlayer(); },
         TaskStatus::Failure},
        {"weapon ready", New<IsWeaponReady>, {5, 0, -9}, none, TaskStatus::Success},
        {"weapon cooling",
         New<IsWeaponReady>,
         {5, 0, -9},
         [](EnemyAIActionsBase& e) { e.Weapons()[0]->SetCooldown(true); },
         TaskStatus::Failure},
        {"no such weapon",
         [] {
             auto t = std::make_shared<IsWeaponReady>();
             // An index with no weapon behind it has to answer Failure like a weapon that is not
             // ready.
             t->weaponIndex = 9;
             return t;
         },
         {5, 0, -9},
         none,
         TaskStatus::Failure},
    };
    for (const Case& c : cases) {
        EnemyAIActionsBase* archer = Archer(c.at);
        c.setup(*archer);
        engine::BehaviorTree* tree = Give(archer, c.task());
        // Ticked by hand with no frame in between, so the condition sees the state that setup
        // left, before a cooldown can run down or the archer can move.
        tree->Tick();
        EXPECT_EQ(tree->executionStatus(), c.expected) << c.name;
        // Cases often share a position, so this archer has to be gone before the next one spawns
        // there.
        engine::DestroyImmediate(archer->gameObject());
    }
}

TEST_F(EnemyTasksTest, FireWeaponSucceedsAtOnceWhenCoolingAndOtherwiseWhenTheAnimationEnds) {
    EnemyAIActionsBase* archer = Archer({5, 0, -9});
    WeaponBase* bow = archer->Weapons()[0].get();
    // A cooling bow gives the task nothing to wait for. The check on PreparingOrFiring() below
    // tells this early success from that of a completed shot.
    bow->SetCooldown(true);
    auto fire = std::make_shared<FireWeapon>();
    fire->targetPlayer = true;
    engine::BehaviorTree* tree = Give(archer, fire);
    // The routine's first step sets the status; the task reports it at its next update.
    EXPECT_EQ(FramesUntilDone(tree, 5), 2);
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    EXPECT_FALSE(bow->PreparingOrFiring()) << "nothing was fired";

    EnemyAIActionsBase* other = Archer({-5, 0, -9});
    WeaponBase* otherBow = other->Weapons()[0].get();
    auto blind = std::make_shared<FireWeapon>();  // no target given, none had
    engine::BehaviorTree* blindTree = Give(other, blind);
    Frames(2);
    EXPECT_TRUE(otherBow->PreparingOrFiring()) << "it prepares anyway";
    EXPECT_GT(FramesUntilDone(blindTree, 120), 0);
    EXPECT_EQ(blindTree->executionStatus(), TaskStatus::Success);
    // Comparing with the full maximum means that a hit from either archer would show here.
    EXPECT_EQ(PlayerHealth(), LevelController::PlayerCharacterData()->_maxHealth) << "the fire was dropped";
}

TEST_F(EnemyTasksTest, MoveAwayRunsWhileBackingOffAndSucceedsAtOnceDuringTheCooldown) {
    // The archer and the player share x = 0, so backing off changes z, the coordinate compared at
    // the end.
    EnemyAIActionsBase* archer = Archer({0, 0, -3});
    engine::BehaviorTree* tree = Give(archer, std::make_shared<MoveAwayFromPlayer>());
    const int frames = FramesUntilDone(tree, 120);
    // A timeout gives -1 and fails here too, so this one check covers both that the retreat lasts
    // over half a second and that it ends.
    EXPECT_GT(frames, 30) << "it ran while backing away";
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    const Vector3 at = archer->transform()->position();
    // The second task starts right after the first retreat, while the cooldown still runs, so it
    // has to finish within its first frame.
    tree = Give(archer, std::make_shared<MoveAwayFromPlayer>());
    EXPECT_EQ(FramesUntilDone(tree, 5), 1);
    EXPECT_NEAR(archer->transform()->position().z, at.z, 1e-3f) << "no move during the cooldown";
}

TEST_F(EnemyTasksTest, MoveToPlayerEndsInRangeFailsWithoutAPlayerOrOutOfTime) {
    // The order of the three parts matters: the first two need the player, and the last removes it
    // for the rest of the test.
    EnemyAIActionsBase* archer = Archer({0, 0, 10});
    engine::BehaviorTree* tree = Give(archer, std::make_shared<MoveToPlayer>());
    EXPECT_GT(FramesUntilDone(tree, 600), 0);
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    EXPECT_TRUE(archer->IsPlayerInAttackRange());

    EnemyAIActionsBase* late = Archer({-4, 0, 10});
    auto limited = std::make_shared<MoveToPlayer>();
    // Half a second is 30 frames, and the margin around 31 allows for the frames that start the
    // task and report its end. The archer starts about 19.4 from the player, too far to be in
    // range by then.
    limited->maxMoveTime = 0.5f;
    tree = Give(late, limited);
    const int frames = FramesUntilDone(tree, 120);
    EXPECT_NEAR(frames, 31, 2) << "half a second";
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Failure);

    engine::DestroyImmediate(player->gameObject());
    EnemyAIActionsBase* alone = Archer({4, 0, 10});
    tree = Give(alone, std::make_shared<MoveToPlayer>());
    // The frame count is ignored because a tree that was still running would not have the status
    // Failure.
    FramesUntilDone(tree, 5);
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Failure);
}

TEST_F(EnemyTasksTest, WanderWalksThenIdlesForTheRestOfTheTime) {
    EnemyAIActionsBase* archer = Archer({0, 0, 2});
    // Equal minimum and maximum leave no spread in the times: 0.8 s of walking and 0.6 s of pause
    // make 1.4 s in all.
    Tune(*archer->GetEnemyCharacterData(), {{"_minMaxWalkAroundTime", {0.8, 0.8}},
                                            {"_minMaxWalkAroundPauseTime", {0.6, 0.6}},
                                            {"_moveSpeed", 2.5}});
    // A radius of zero leaves home as the one point to wander to.
    archer->WanderAreaRadius(0.0f);
    // Its home is where it started; put it 0.3 s of walking from there.
    const Vector3 home = archer->WanderAreaStartPoint();
    // Home counts as reached within MinDistanceToAnyPoint(), so that distance is added on top of
    // the 0.75 units to be walked, which take 0.3 s at a speed of 2.5.
    archer->transform()->SetPosition(home + Vector3(0.75f + archer->MinDistanceToAnyPoint(), 0, 0));
    engine::BehaviorTree* tree = Give(archer, std::make_shared<Wander>());
    int reachedAt = -1;
    int frame = 0;
    // reachedAt keeps only the first frame near home, and frame ends as the number of frames run.
    // If home is never reached, reachedAt stays -1 and the 0.3 s check fails.
    for (; frame < 200 && !tree->isFinished(); ++frame) {
        Frames(1);
        if (reachedAt < 0 &&
            DVector3::Distance(archer->transform()->position(), home) < archer->MinDistanceToAnyPoint())
            reachedAt = frame;
    }
    ASSERT_TRUE(tree->isFinished());
    EXPECT_NEAR(reachedAt / 60.0f, 0.3f, 0.1f);
    // Of the 1.4 s in all, 0.3 s went on walking. The 1.1 s left are 0.5 s of unused walking time
    // and the 0.6 s pause.
    EXPECT_NEAR((frame - reachedAt) / 60.0f, 1.1f, 0.1f) << "the walk's rest joins the pause";
    EXPECT_FALSE(archer->AnimWalk());
}

TEST_F(EnemyTasksTest, WanderEndsOnceThePlayerIsFoundButWalkAroundGoesOn) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<engine::Task>()> task;
        int maxFramesAfterFound;
    };
    const std::vector<Case> cases = {
        {"Wander", [] { return std::make_shared<Wander>(); }, 2},
        {"WalkAroundForTime", [] { return std::make_shared<WalkAroundForTime>(); }, 300},
    };
    for (const Case& c : cases) {
        EnemyAIActionsBase* archer = Archer({0, 0, 4});
        // Walking and pause add up to 4 s, or 240 frames. Ten pass before the player is found, so
        // a task that ignores the find has about 230 left, between the 100 asked for and the 400
        // allowed below.
        Tune(*archer->GetEnemyCharacterData(), {{"_minMaxWalkAroundTime", {2, 2}},
                                                {"_minMaxWalkAroundPauseTime", {2, 2}},
                                                {"stopWanderingWhenPlayerFound", true}});
        engine::BehaviorTree* tree = Give(archer, c.task());
        Frames(10);
        ASSERT_FALSE(tree->isFinished()) << c.name;
        archer->SetPlayerFound();
        const int frames = FramesUntilDone(tree, 400);
        // Needed beside the upper bound below, because a timeout's -1 would pass a check for at
        // most 2.
        EXPECT_GT(frames, 0) << c.name;
        if (c.maxFramesAfterFound <= 2)
            EXPECT_LE(frames, c.maxFramesAfterFound) << c.name;
        else
            EXPECT_GT(frames, 100) << c.name << " only the times end it";
        engine::DestroyImmediate(archer->gameObject());
    }
}

TEST_F(EnemyTasksTest, TurnToPlayerSucceedsWhenFacingAndRunsWhileTurning) {
    EnemyAIActionsBase* archer = Archer({0, 0, -4});  // the player is behind it (-z)
    engine::BehaviorTree* tree = Give(archer, std::make_shared<TurnToPlayer>());
    tree->Tick();
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Running);
    EXPECT_GT(FramesUntilDone(tree, 120), 0);
    EXPECT_TRUE(archer->IsAngleToPlayerZero());

    EnemyAIActionsBase* facing = Archer({3, 0, -4});
    // Aiming 0.02 beside the player from about 5.8 away leaves the archer roughly 0.1 degrees off,
    // so the task must accept a small error instead of an exact heading.
    facing->transform()->LookAt(player->transform()->position() + Vector3(0.0f, 0.0f, 0.02f));
    tree = Give(facing, std::make_shared<TurnToPlayer>());
    tree->Tick();
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success) << "within half a degree";
}

TEST_F(EnemyTasksTest, SetCanPassObstaclesSwitchesBetweenFreeAndSoarAndTheBatRises) {
    auto* bat = SpawnQuiet<EnemyAIBat>("Bat", {0, 0, 6});
    Frames(1);
    auto fly = std::make_shared<SetCanPassObstacles>();
    fly->canPassObstacles = true;
    engine::BehaviorTree* tree = Give(bat, fly);
    tree->Tick();
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    EXPECT_EQ(bat->MovingType(), CharacterData::MovingType::Free);
    // The switch itself is immediate, but the model takes time to rise. Its local position is read
    // because the height belongs to the model, not to the bat's own transform.
    Seconds(0.6f);
    EXPECT_NEAR(bat->ModelTransform()->localPosition().y, 1.0f, 1e-3f);

    // A task with default settings stands for canPassObstacles being false, so the same bat has to
    // come back down.
    tree = Give(bat, std::make_shared<SetCanPassObstacles>());
    tree->Tick();
    EXPECT_EQ(bat->MovingType(), CharacterData::MovingType::Soar);
    Seconds(0.6f);
    EXPECT_NEAR(bat->ModelTransform()->localPosition().y, 0.0f, 1e-3f);

    tree = Give(bat, std::make_shared<IdleAction>());
    // Set after the task is given and before it ticks, so that a cleared flag can only come from
    // IdleAction.
    bat->AnimWalk(true);
    tree->Tick();
    EXPECT_EQ(tree->executionStatus(), TaskStatus::Success);
    EXPECT_FALSE(bat->AnimWalk());
}

}  // namespace
