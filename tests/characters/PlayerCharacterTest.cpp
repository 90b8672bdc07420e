/*
 * Drives the level's real player through scripted movement axes and checks walking, the switch
 * between its two weapons and the choice of target. The hat weapon may fire while walking and the
 * hand weapon while standing, with a short delay after stopping. Both wait until the player has
 * taken a first step or the starting lock has run out. Axes stay as set until changed, so tests
 * set them, step time and then read the player's state.
 */
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/ModifierShootThroughObstacles.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_MushroomHat.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "util/DQuaternion.h"

namespace {

using engine::Vector3;

// The level's player with its real weapons and animator, steered through the movement axes.
class PlayerCharacterTest : public combattest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        player->SetEnabled(true);
    }
    void TearDown() override {
        // Scripted axes are global to the input, so a value left over would make the player walk
        // in the next test.
        engine::Input::SetScriptedAxis(0, 0);
        CombatFixture::TearDown();
    }
    static void Axes(float h, float v) { engine::Input::SetScriptedAxis(h, v); }

    // An obstacle needs both the layer and the collider. With y at half its height, a rock stands
    // on the ground.
    static engine::GameObject* Rock(const Vector3& at, const Vector3& size) {
        engine::GameObject* rock = engine::GameObject::Create("Rock");
        rock->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        rock->transform()->SetPosition(at);
        rock->AddComponent<engine::BoxCollider>()->SetSize(size);
        return rock;
    }

    Weapon_MushroomHand* Hand() const { return player->MushroomHandWeapon(); }
    Weapon_MushroomHat* Hat() const { return player->MushroomHatWeapon(); }
};

TEST_F(PlayerCharacterTest, WalkingUpCoversTwiceTheWorldDistanceOfWalkingSideways) {
    const Vector3 start = player->transform()->position();
    Axes(0, 1);
    Seconds(0.5f);
    const float up = player->transform()->position().z - start.z;
    Axes(0, 0);
    // Lets the player come to rest, so the second leg is measured from a fixed point.
    Frames(2);
    const Vector3 middle = player->transform()->position();
    Axes(1, 0);
    Seconds(0.5f);
    const float sideways = player->transform()->position().x - middle.x;
    EXPECT_NEAR(sideways, 0.5f * player->GetMoveSpeed(), 0.1f);
    // At full input, half a second sideways covers half the move speed, and the same time along z
    // covers double that.
    EXPECT_NEAR(up, 2.0f * sideways, 0.1f);
}

TEST_F(PlayerCharacterTest, TheWeaponsWaitForTheLockOrTheFirstStep) {
    Dummy({0, 0, -4}, 1000);
    const float lock = GameManager::GameSettings()->PlayerStartLevelLockWeaponsTime();
    // Stops 0.1 s short of the lock; the next wait ends 0.1 s past it. The expired lock then
    // counts as a first step although the player has not moved.
    Seconds(lock - 0.1f);
    EXPECT_FALSE(player->MovedOnce());
    EXPECT_FALSE(Hand()->Preparing);
    EXPECT_EQ(player->LastEnemy(), nullptr);
    Seconds(0.2f);
    EXPECT_TRUE(player->MovedOnce());
    EXPECT_NE(player->LastEnemy(), nullptr);
}

TEST_F(PlayerCharacterTest, AFirstStepUnlocksAtOnceAndTheHatWeaponFiresWhileWalking) {
    Dummy({0, 0, -2}, 1000);
    // Input this small still switches the player to walking, with its animation and weapon choice,
    // but leaves the position exactly unchanged.
    Axes(0.03f, 0);  // below the sensitivity: walking without moving
    const Vector3 start = player->transform()->position();
    Frames(2);
    EXPECT_TRUE(player->MovedOnce());
    EXPECT_TRUE(player->IsWalking());
    EXPECT_TRUE(player->AnimWalk());
    EXPECT_EQ(player->transform()->position(), start);
    EXPECT_TRUE(Hat()->Preparing);
    EXPECT_TRUE(Hat()->CanFire());
    EXPECT_FALSE(Hand()->CanFire());
}

TEST_F(PlayerCharacterTest, AfterStoppingTheHatKeepsTheRoleFor50msThenTheHandFires) {
    Dummy({3, 0, -3}, 1000);
    Axes(1, 0);
    Frames(10);
    Axes(0, 0);
    Frames(2);  // stopped this frame and the next
    ASSERT_FALSE(player->IsWalking());
    EXPECT_LE(engine::Time::time - player->StoppedWalkingAt, PlayerCharacter::WeaponSwitchTime);
    EXPECT_FALSE(Hand()->CanFire());
    // The two frames before stayed within the switch time of 50 ms; four more go past it, and the
    // right to fire moves from the hat to the hand.
    Frames(4);
    EXPECT_GT(engine::Time::time - player->StoppedWalkingAt, PlayerCharacter::WeaponSwitchTime);
    EXPECT_FALSE(Hat()->CanFire());
    EXPECT_TRUE(Hand()->CanFire());
    // Standing, it turns towards the target.
    Seconds(0.5f);
    EXPECT_LT(DQuaternion::Angle(player->transform(), player->LastEnemy()), 1.0f);
    const float hatCooldownAfterHand = Hat()->CooldownTimeLeft;
    EXPECT_GT(hatCooldownAfterHand, 0.0f) << "each hand shot restarts the hat's cooldown";
}

TEST_F(PlayerCharacterTest, TheTargetIsTheNearestEnemyInSightUnlessShotsPassObstacles) {
    Seconds(1.1f);  // unlocked
    // The player stands at (0, 0, -9); a rock hides the nearer dummy.
    EnemyAIDummy* hidden = Dummy({0, 0, -5}, 1000, "Hidden");
    EnemyAIDummy* clear = Dummy({4, 0, -3}, 1000, "Clear");
    // The rock covers x from -1 to 1. The line to the hidden dummy runs through it at x = 0, while
    // the line to the clear one passes at x of at least 1.16.
    engine::GameObject* rock = Rock({0, 0.75f, -7}, {2, 1.5f, 0.5f});
    EXPECT_EQ(player->ChooseTarget(), clear);

    Hand()->AddModifiers({std::make_shared<ModifierShootThroughObstacles>()});
    EXPECT_EQ(player->ChooseTarget(), hidden);
    // Takes every modifier off the hand, so that sight counts again in the following checks.
    Hand()->RemoveModifiers(Hand()->GetModifiers());

    // Every enemy hidden: the nearest living one.
    Rock({2, 0.75f, -6}, {2.5f, 1.5f, 0.5f});
    EXPECT_EQ(player->ChooseTarget(), hidden);
    // Removed immediately, so its collider no longer blocks the sight check on the next line.
    engine::DestroyImmediate(rock);
    EXPECT_FALSE(Hand()->IsObstacleBetweenMeAndTarget(hidden, false));
    EXPECT_EQ(player->ChooseTarget(), hidden);
    Frames(2);
    EXPECT_EQ(player->LastEnemy(), hidden);
    // About 2.1 units away against 4 for the current target, so a fresh choice would switch to it.
    clear->transform()->SetPosition({1.5f, 0, -7.5f});  // nearer, and in sight
    Frames(1);
    EXPECT_EQ(player->LastEnemy(), hidden) << "a standing player keeps a target it can still see";
}

}  // namespace
