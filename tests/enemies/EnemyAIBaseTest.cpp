/*
 * Drives the shared enemy AI and the bat's own additions by direct calls, with the behavior tree
 * off so that nothing else moves the enemy or starts an action. Tests overwrite the authored
 * character data with round numbers and then check the results against game time or positions.
 * They cover wander points, retreat from the player, the bat's slowdown and model height, and a
 * split that has nothing to release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/EnemyCharacterData.h"
#include "combat/Weapon_Melee.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyAIBat.h"
#include "enemies/EnemyAIBatSmall.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "util/DVector3.h"

namespace {

using engine::Vector3;

class EnemyAIBaseTest : public enemiestest::EnemiesFixture {};

TEST_F(EnemyAIBaseTest, WanderPointsLieInTheAreaAtTheEnemysHeight) {
    auto* archer = SpawnQuiet<EnemyAIActionsBase>("Skeleton Archer", {0, 0.3f, -1});
    Frames(1);
    Tune(*archer->GetEnemyCharacterData(), {{"wanderAreaRadius", 10}});
    const Vector3 home = archer->WanderAreaStartPoint();
    float farthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = archer->PickRandomWanderPosition();
        EXPECT_FLOAT_EQ(p.y, archer->transform()->position().y);
        // The free-point search may step up to two units aside.
        farthest = std::max(farthest, std::hypot(p.x - home.x, p.z - home.z));
    }
    // The radius of 10 plus the two units of the free-point search gives the limit of 12.
    EXPECT_LE(farthest, 12.0f);
    EXPECT_GT(farthest, 5.0f) << "the data's radius applies while the override is negative";
    // Zero is a real override and not a missing one: the area shrinks to its start point, so the
    // pick must be home itself.
    archer->WanderAreaRadius(0.0f);
    const Vector3 p = archer->PickRandomWanderPosition();
    EXPECT_NEAR(p.x, home.x, 1e-4f);
    EXPECT_NEAR(p.z, home.z, 1e-4f);
}

TEST_F(EnemyAIBaseTest, TheAwayPointRestoresTheMainWeaponsRange) {
    struct Case {
        float distance;
        float expectedX;  // the player stands at x 0, the archer on +x
    };
    // The archer's range is 8. At 5 it is too close and is sent out to 8, at 7.5 it is near enough
    // to the range to stay, and at 9 it is already beyond it. The offsets run along x, so z must
    // stay at the player's -9.
    for (const Case c : {Case{5.0f, 8.0f}, Case{7.5f, 7.5f}, Case{9.0f, 9.0f}}) {
        auto* archer = SpawnQuiet<EnemyAIActionsBase>("Skeleton Archer", {c.distance, 0, -9});
        Frames(1);
        ASSERT_FLOAT_EQ(archer->MainWeaponAttackDistance(), 8.0f);
        const Vector3 away = archer->GetPositionAwayFromPlayer();
        EXPECT_NEAR(away.x, c.expectedX, 1e-3f) << c.distance;
        EXPECT_NEAR(away.z, -9.0f, 1e-3f) << c.distance;
        engine::DestroyImmediate(archer->gameObject());
    }
}

TEST_F(EnemyAIBaseTest, AMoveAwayBacksOffAndThenCoolsDown) {
    auto* archer = SpawnQuiet<EnemyAIActionsBase>("Skeleton Archer", {0, 0, -3});  // 3 away, distorted
    Frames(1);
    Tune(*archer->GetEnemyCharacterData(), {{"moveAwayTime", 1}, {"moveAwayCooldown", 2}});
    EXPECT_TRUE(archer->CanMoveAway()) << "from the start";
    const float start = engine::Time::time;
    archer->MoveAwayFromPlayer();
    EXPECT_TRUE(archer->IsMovingAway());
    Seconds(1.2f);
    EXPECT_FALSE(archer->IsMovingAway()) << "the move-away time is over";
    EXPECT_GT(archer->transform()->position().z, -1.0f) << "it backed away from the player";
    // The cooldown of 2 s starts when the 1 s move ends, so the next move is allowed 3 s after the
    // start. The loop checks the refusal frame by frame until just before that moment.
    while (engine::Time::time < start + 2.95f) {
        EXPECT_FALSE(archer->CanMoveAway()) << engine::Time::time - start;
        Frames(1);
    }
    Seconds(0.1f);
    EXPECT_TRUE(archer->CanMoveAway());
}

TEST_F(EnemyAIBaseTest, ABatSlowsAfterABiteAndAnimatesEachNewHeightOnce) {
    auto* bat = SpawnQuiet<EnemyAIBat>("Bat", {0, 0, 5});
    Frames(1);
    Tune(*bat->GetEnemyCharacterData(),
         {{"_moveSpeed", 3.5}, {"walkSpeedAfterAttack", 1}, {"walkSpeedAfterAttackDuration", 2}});
    Seconds(2.1f);  // a weapon's last attack counts from game time 0
    EXPECT_FLOAT_EQ(bat->GetMoveSpeed(), 3.5f);
    // Setting the end time by hand stands in for a real bite. The slow speed then lasts 2 s: it
    // still holds after 1.9 s and is gone after 2.1 s.
    bat->MeleeWeapon()->LastSuccessfulAttackEndTime = engine::Time::time;
    EXPECT_FLOAT_EQ(bat->GetMoveSpeed(), 1.0f);
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(bat->GetMoveSpeed(), 1.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(bat->GetMoveSpeed(), 3.5f);

    const int before = engine::Tweens::ActiveCount();
    bat->SetModelHeight(1.0f);
    // Asking for the height that is already the target must not start a second tween, so the count
    // rises by one for both calls.
    bat->SetModelHeight(1.0f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), before + 1);
    Seconds(0.6f);
    EXPECT_NEAR(bat->ModelTransform()->localPosition().y, 1.0f, 1e-3f);
}

TEST_F(EnemyAIBaseTest, ASplittingEnemyWithoutAChildTemplateLogsAndReleasesNothing) {
    auto* bat = SpawnQuiet<EnemyAIBat>("Bat", {0, 0, 5});
    Frames(1);
    // The template is removed before the killing blow because the split happens inside TakeDamage,
    // with no frame in between.
    bat->GetEnemyCharacterData()->spawnChildTemplate = nullptr;
    bat->TakeDamage(player, 10000, {0, 0, 1}, false);
    EXPECT_TRUE(log().Contains("no child template", engine::LogLevel::Error));
    EXPECT_TRUE(engine::FindObjectsOfType<EnemyAIBatSmall>().empty());
}

}  // namespace
