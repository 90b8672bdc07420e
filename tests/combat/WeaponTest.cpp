/*
 * Checks weapons from the request to fire through to the cooldown: how modifiers shape a volley,
 * what arms, fires or cancels an animated weapon, and when a target counts as reachable or
 * visible. TestBow and TestClub have no animation, so tests call Fire() on them directly and get
 * the result at once. The player's hand weapon takes the longer path, where PrepareToFire arms it
 * and the animation's event later fires it. Archer builds a shooter and a distant target, and
 * Live() lists the projectiles in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/ModifierAdditionalArrow.h"
#include "combat/ModifierAttackSpeed.h"
#include "combat/ModifierFireAtTarget.h"
#include "combat/ModifierFireInDirection.h"
#include "combat/ModifierHeadShot.h"
#include "combat/ModifierMultiShot.h"
#include "combat/WeaponAnimator.h"
#include "combat/Weapon_Melee.h"
#include "combat/Weapon_MushroomHand.h"
#include "combat/Weapon_SkeletonArcher.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

using combattest::Make;
using engine::Vector3;

// A ranged weapon without an animation, fired directly.
class TestBow : public Weapon_SkeletonArcher {
public:
    // The expectations below are computed from these values: 20 damage, a range of 10, and 0.5
    // between neighbouring arrows of a volley.
    TestBow() {
        _weaponName = "TestBow";
        _projectileBase = engine::Resources::Load<engine::Prefab>("Prefabs/Projectiles/Projectile");
        _additionalProjectilesOffset = 0.5f;
        _damage = 20;
        _attackDistance = 10.0f;
    }
};

class TestClub : public Weapon_Melee {
public:
    TestClub() {
        _weaponName = "TestClub";
        _attackDistance = 2.0f;
        _damage = 15;
    }
};

// Capturing by reference is enough here, because Make runs the setter before it returns and keeps
// no copy of it.
std::shared_ptr<ModifierFireInDirection> InDirection(std::vector<float> angles, float multiplier = 1.0f) {
    return Make<ModifierFireInDirection>([&](auto& m) {
        m.angles = angles;
        m.damageMultiplier = multiplier;
    });
}

std::shared_ptr<ModifierAdditionalArrow> Arrow(float angle, float multiplier) {
    return Make<ModifierAdditionalArrow>([&](auto& m) {
        m.angle = angle;
        m.damageMultiplier = multiplier;
    });
}

std::shared_ptr<ModifierMultiShot> MultiShot(float delay) {
    return Make<ModifierMultiShot>([&](auto& m) { m.delayBetweenShots = delay; });
}

class WeaponTest : public combattest::CombatFixture {
protected:
    // An archer at the origin facing +z with one bow; its target stands well away.
    template <typename Weapon = TestBow>
    Weapon* Archer(const ModifierList& modifiers) {
        // The archer stands at (0, 0, -8) with the bow one unit above, which puts the muzzle at
        // (0, 1, -8). The target is 14 units further along z, and its 1000 health lets it outlast
        // the shots.
        EnemyAIDummy* archer = Dummy({0, 0, -8}, 100, "Archer");
        engine::GameObject* object = engine::GameObject::Create("Bow");
        // The parent comes first, since the local position set next is relative to it.
        object->transform()->SetParent(archer->transform());
        object->transform()->SetLocalPosition({0, 1, 0});
        auto* weapon = object->AddComponent<Weapon>();
        weapon->AddModifiers(modifiers);
        weapon->Target = Dummy({0, 0, 6}, 1000, "Target");
        return weapon;
    }

    // The result follows the order of FindObjectsOfType, and the volley test matches it index by
    // index against its expected offsets.
    static std::vector<ProjectileBase*> Live() {
        std::vector<ProjectileBase*> live;
        for (ProjectileBase* p : engine::FindObjectsOfType<ProjectileBase>())
            if (!p->IsDead()) live.push_back(p);
        return live;
    }

    Weapon_MushroomHand* Hand() const { return player->MushroomHandWeapon(); }
};

// Arrows are spread 0.5 apart and centred on the source: three sit at -0.5, 0 and 0.5, two at
// -0.25 and 0.25. An extra arrow joins a direction with the same angle, so one at -10 adds nothing
// to a shot at 0. A shot at the target takes it all the same, and both arrows then fly at the
// target.
TEST_F(WeaponTest, VolleysAreShapedByTheDirectionAndArrowModifiers) {
    struct Case {
        const char* name;
        ModifierList modifiers;
        std::vector<float> offsets;  // along the source's x, in volley order
        std::vector<float> headings;
        int damage;
    };
    const std::vector<Case> cases = {
        {"forward and back", {InDirection({0, 180})}, {0, 0}, {0, 180}, 20},
        {"two arrows at 0",
         {InDirection({0}), Arrow(0, 1.5f), Arrow(0, 3.0f)},
         {-0.5f, 0, 0.5f},
         {0, 0, 0},
         40},
        {"an arrow at -10 and a straight shot", {InDirection({0}), Arrow(-10, 2.0f)}, {0}, {0}, 20},
        {"an arrow at -10 and a shot at -10",
         {InDirection({-10}), Arrow(-10, 2.0f)},
         {-0.25f, 0.25f},
         {-10, -10},
         40},
        {"an arrow at -10 and a shot at the target",
         {std::make_shared<ModifierFireAtTarget>(), Arrow(-10, 2.0f)},
         {-0.25f, 0.25f},
         {0, 0},
         40},
        {"a direction's own multiplier", {InDirection({90}, 0.5f)}, {0}, {90}, 10},
        {"nothing to fire with", {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBow* bow = Archer(c.modifiers);
        // Fire() reports success even in the last case, where no modifier gives it anything to
        // shoot.
        ASSERT_TRUE(bow->Fire());
        const std::vector<ProjectileBase*> volley = Live();
        ASSERT_EQ(volley.size(), c.offsets.size());
        const Vector3 source = bow->ProjectileSource()->position();
        // No frame has run since the fire, so the positions are still the launch points.
        for (size_t i = 0; i < volley.size(); ++i) {
            const Vector3 at = volley[i]->CurrentPos();
            EXPECT_NEAR(at.x - source.x, c.offsets[i], 1e-4f);
            EXPECT_NEAR(at.z - source.z, 0.0f, 1e-4f);
            const Vector3 d = volley[i]->Direction();
            // The heading is measured from +z towards +x, so {1, 0, 0} is 90 degrees. DeltaAngle
            // is needed because atan2 may return a backward shot as -180 where the table says 180.
            const float heading = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
            EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, c.headings[i]), 0.0f, 1e-2f);
            EXPECT_EQ(volley[i]->GetFinalDamage(), c.damage);
        }
        // Clears the volley and the archer with its bow, or the next case would count these
        // projectiles as its own.
        for (ProjectileBase* p : volley) engine::DestroyImmediate(p->gameObject());
        engine::DestroyImmediate(bow->Owner()->gameObject());
    }
}

TEST_F(WeaponTest, EachMultiShotRepeatsTheVolleyOneDelayLater) {
    TestBow* bow = Archer({InDirection({0}), MultiShot(0.1f), MultiShot(0.1f)});
    ASSERT_TRUE(bow->Fire());
    std::vector<float> volleyTimes = {engine::Time::time};
    size_t seen = Live().size();
    EXPECT_EQ(seen, 1u);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // Every shot so far is still flying (the target stands far off).
        const size_t now = engine::FindObjectsOfType<ProjectileBase>().size();
        if (now > seen) volleyTimes.push_back(engine::Time::time);
        seen = now;
    }
    ASSERT_EQ(volleyTimes.size(), 3u);
    // A volley can appear only when a frame runs, so it may come up to one frame, 1/60 s, away
    // from its exact delay.
    EXPECT_NEAR(volleyTimes[1] - volleyTimes[0], 0.1f, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(volleyTimes[2] - volleyTimes[0], 0.2f, 1.0f / 60 + 1e-4f);
}

TEST_F(WeaponTest, AttackSpeedsAddTheirExcessToTheCooldownFactor) {
    struct Case {
        std::vector<float> speeds;
        float factor;
    };
    // The factor is 1 minus the sum of (speed - 1). One 1.5 gives 0.5, two give 0, and a slowing
    // 0.8 gives 1.2. Dividing by the speed would give about 0.67 for the first.
    for (const Case& c : {Case{{}, 1.0f}, Case{{1.5f}, 0.5f}, Case{{1.5f, 1.5f}, 0.0f}, Case{{0.8f}, 1.2f}}) {
        ModifierList speeds;
        for (float s : c.speeds)
            speeds.push_back(Make<ModifierAttackSpeed>([s](auto& m) { m.attackSpeedMultiplier = s; }));
        TestBow* bow = Archer(speeds);
        EXPECT_FLOAT_EQ(bow->CooldownTimeMultiplier(), c.factor);
        EXPECT_FLOAT_EQ(bow->GetCooldownTime(true), c.factor);  // its cooldown is 1 s
        engine::DestroyImmediate(bow->Owner()->gameObject());
    }
    // A factor of 0: ready again on the next frame after firing.
    auto fast = Make<ModifierAttackSpeed>([](auto& m) { m.attackSpeedMultiplier = 1.5f; });
    TestBow* bow = Archer({InDirection({0}), fast, fast});
    bow->Fire();
    EXPECT_FALSE(bow->IsCoolingDown());
    // A null target is enough here, because the bow already has the one Archer gave it.
    bow->PrepareToFire(nullptr);
    EXPECT_TRUE(bow->Preparing);
}

TEST_F(WeaponTest, TheFireAnimationsEventFiresTheHandWeaponAndNoTimerDoes) {
    EnemyAIDummy* target = Dummy({0, 0, 0}, 1000, "Target");
    Weapon_MushroomHand* hand = Hand();
    ASSERT_FALSE(hand->IsCoolingDown());
    hand->PrepareToFire(target);
    EXPECT_TRUE(hand->Preparing);
    // Gives the animator time to enter the fire state while the firing moment is still ahead.
    Frames(2);
    EXPECT_TRUE(hand->PreparingOrFiring());
    EXPECT_TRUE(hand->WeaponAnimator()->FiringAnimatorStateInProgress());
    EXPECT_TRUE(Live().empty()) << "the shot waits for the animation's firing moment";
    for (int i = 0; i < 60 && hand->Preparing; ++i) Frames(1);
    EXPECT_FALSE(hand->Preparing);
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_TRUE(hand->IsCoolingDown());
    EXPECT_GT(hand->LastSuccessfulAttackEndTime, hand->LastAttackStartTime);

    // Without the animator's event nothing fires, however long the weapon waits.
    hand->WeaponAnimator()->_animator->SetEnabled(false);
    // Lets the cooldown of the first shot run out, so that it cannot be what holds back the second
    // request.
    Seconds(1.0f);
    hand->PrepareToFire(target);
    Seconds(1.0f);
    EXPECT_TRUE(hand->Preparing);
}

TEST_F(WeaponTest, CancelsStartTheShortCooldownOnceUntilTheWeaponIsArmedAgain) {
    Weapon_MushroomHand* hand = Hand();
    const float shortCooldown = hand->GetCooldownTime(false);
    // The two cooldowns must differ, or the checks below could not tell which of them a cancel
    // started.
    ASSERT_LT(shortCooldown, hand->GetCooldownTime(true));

    hand->CancelFire();  // idle, flag clear: still the short cooldown
    EXPECT_FLOAT_EQ(hand->CooldownTimeLeft, shortCooldown);
    // Lets part of the cooldown pass. Without this, a second cancel that wrongly restarted it
    // would leave the same number as one that did nothing.
    Frames(3);
    const float left = hand->CooldownTimeLeft;
    hand->CancelFire();
    EXPECT_FLOAT_EQ(hand->CooldownTimeLeft, left);

    Seconds(1.0f);
    hand->CanFire(false);  // the flag is still set: nothing
    EXPECT_FALSE(hand->IsCoolingDown());
    // Opening the gate clears the cancelled flag and starts no cooldown. Closing it again then
    // counts as a new cancel, unlike the call above that found the flag set.
    hand->CanFire(true);
    EXPECT_FALSE(hand->WeaponAnimator()->Cancelled());
    EXPECT_FALSE(hand->IsCoolingDown());
    hand->CanFire(false);  // armed: this one cancels
    EXPECT_FLOAT_EQ(hand->CooldownTimeLeft, shortCooldown);
    hand->PrepareToFire(Dummy({0, 0, 0}));
    EXPECT_FALSE(hand->Preparing) << "a closed gate ignores the request";
}

TEST_F(WeaponTest, AFireKeepsAnEarlierTargetAndDropsADeadOne) {
    Weapon_MushroomHand* hand = Hand();
    EnemyAIDummy* first = Dummy({0, 0, 0}, 1000, "First");
    hand->Target = first;
    hand->PrepareToFire(nullptr);
    EXPECT_EQ(hand->Target.get(), first);
    for (int i = 0; i < 60 && hand->Preparing; ++i) Frames(1);
    EXPECT_EQ(Live().size(), 1u);

    Seconds(1.0f);
    hand->PrepareToFire(first);
    // The target dies between the request and the shot. Fire() then returns false and launches
    // nothing, but it still ends the preparation and starts the full cooldown, so the weapon does
    // not stay armed.
    first->SetNewHealth(0, false, false);
    EXPECT_FALSE(hand->Fire());
    EXPECT_FALSE(hand->Preparing);
    EXPECT_FLOAT_EQ(hand->CooldownTimeLeft, hand->GetCooldownTime(true));
    EXPECT_TRUE(Live().empty());  // the earlier shot has landed, and no new one
}

TEST_F(WeaponTest, TheMeleeBlowNeedsReachAndStillCoolsDownOutOfIt) {
    TestClub* club = Archer<TestClub>({});
    EnemyAIDummy* target = club->Target->GetComponent<EnemyAIDummy>();
    // The target is about 14 units away against a reach of 2. The blow still counts as a fire and
    // starts the full cooldown, but deals no damage.
    ASSERT_TRUE(club->IsTargetTooFar());
    EXPECT_TRUE(club->Fire());
    EXPECT_EQ(target->Health(), 1000);
    EXPECT_FLOAT_EQ(club->CooldownTimeLeft, club->GetCooldownTime(true));

    // Puts the target on the floor, 1.5 units ahead and so within the reach of 2.
    target->transform()->SetPosition(club->ProjectileSource()->position() + Vector3(0, -1, 1.5f));
    club->AddModifiers({MultiShot(0.2f)});
    // The cooldown from the first blow is still running: a direct call to Fire() does not wait for
    // it. The blow takes 15 from 1000, and the repeat 0.2 s later takes another 15.
    EXPECT_TRUE(club->Fire());
    EXPECT_EQ(target->Health(), 985);
    EXPECT_EQ(target->LastDamageSource(), club->Owner());
    Seconds(0.25f);
    EXPECT_EQ(target->Health(), 970);  // the multishot repeated the blow
}

TEST_F(WeaponTest, AHeadshotModifiersCurveDecidesWhetherAFireCarriesAToken) {
    auto sure = Make<ModifierHeadShot>(
        [](auto& m) { m.chanceFunction = engine::AnimationCurve::Constant(0, 100, 1); });
    auto never = Make<ModifierHeadShot>(
        [](auto& m) { m.chanceFunction = engine::AnimationCurve::Constant(0, 100, 0); });
    // A curve fixed at 1 makes the token certain, one fixed at 0 rules it out. Two directions give
    // two projectiles, and both must carry the one token that the weapon holds for this fire.
    TestBow* bow = Archer({InDirection({0, 90}), sure});
    bow->Fire();
    ASSERT_NE(bow->headshotToken, nullptr);
    for (ProjectileBase* p : Live()) EXPECT_EQ(p->Token(), bow->headshotToken.get());
    TestBow* other = Archer({InDirection({0}), never});
    other->Fire();
    EXPECT_EQ(other->headshotToken, nullptr);
}

// A fire's token is its own: a spent one still held by flying spores is never handed out again,
// and once they have landed the weapon gives the same object out afresh instead of a new one.
TEST_F(WeaponTest, ASpentTokenComesBackUnspentOnlyOnceItsProjectilesAreDone) {
    auto sure = Make<ModifierHeadShot>(
        [](auto& m) { m.chanceFunction = engine::AnimationCurve::Constant(0, 100, 1); });
    TestBow* bow = Archer({InDirection({0}), sure});
    bow->Fire();
    // A raw pointer serves to recognise the object later without holding it: a shared_ptr here
    // would itself count as a user and keep the token from being given out again.
    HeadshotToken* first = bow->headshotToken.get();
    ASSERT_NE(first, nullptr);
    first->Trigger();
    bow->Fire();
    EXPECT_NE(bow->headshotToken.get(), first) << "the first fire's spore still holds its token";
    EXPECT_FALSE(bow->headshotToken->Triggered());
    // The weapon lets go of its current token too, so after the flights no one is left holding
    // either of the two.
    bow->headshotToken.reset();
    for (int frame = 0; frame < 600 && !Live().empty(); ++frame) Frames(1);
    ASSERT_TRUE(Live().empty());
    Seconds(2.0f);  // their trails fade before the pool takes them back
    bow->Fire();
    EXPECT_EQ(bow->headshotToken.get(), first);
    EXPECT_FALSE(bow->headshotToken->Triggered()) << "a reused token starts unspent";
}

TEST_F(WeaponTest, ReachIsDistortedRangeAndAClearMuzzle) {
    TestBow* bow = Archer({});  // range 10, its muzzle at (0, 1, -8)
    Character* target = bow->Target.get();
    struct Case {
        Vector3 at;
        bool reachable;
    };
    // The pairs bracket the range of 10. Along x, 9.9 is in reach and 10.1 is not; along z, 19 is
    // in (z = 11) and 21 is out (z = 13). A distance along z thus counts about half.
    for (const Case& c : {Case{{0, 0, 6}, true}, Case{{0, 0, 11}, true}, Case{{0, 0, 13}, false},
                          Case{{9.9f, 1, -8}, true}, Case{{10.1f, 1, -8}, false}}) {
        target->transform()->SetPosition(c.at);
        EXPECT_EQ(bow->CanReachTarget(target), c.reachable) << c.at.x << " " << c.at.z;
    }
    // A wall between does not matter; a muzzle inside one does.
    target->transform()->SetPosition({0, 0, 0});
    Wall({0, 1, -4}, {4, 4, 1});
    EXPECT_TRUE(bow->CanReachTarget(target));
    // The box spans heights 0.95 to 1.45 and so encloses the muzzle at height 1. The target has
    // not moved, so this box alone changes the answer.
    Wall({0, 1.2f, -8}, {0.5f, 0.5f, 0.5f});  // around the muzzle, not the archer's centre
    EXPECT_FALSE(bow->CanReachTarget(target));
}

TEST_F(WeaponTest, TheSightLineSeesTheTargetUnlessAWallOrAnObstacleStandsBetween) {
    // The second argument says whether the shot passes through obstacles. With it set, the rock on
    // the "Obstacle" layer no longer blocks the line, while the wall added last still does.
    Weapon_MushroomHand* hand = Hand();  // at about (0.35, 0.7, -8.8)
    EnemyAIDummy* target = Dummy({0, 0, -3});
    EXPECT_FALSE(hand->IsObstacleBetweenMeAndTarget(target, false));
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
    rock->transform()->SetPosition({0, 0.5f, -6});
    rock->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 1});
    EXPECT_TRUE(hand->IsObstacleBetweenMeAndTarget(target, false));
    EXPECT_FALSE(hand->IsObstacleBetweenMeAndTarget(target, true));  // shoots through obstacles
    Wall({0, 1, -5}, {3, 3, 0.5f});
    EXPECT_TRUE(hand->IsObstacleBetweenMeAndTarget(target, true));  // but not walls
}

}  // namespace
