/*
 * Flies real projectiles through the first level and checks damage arithmetic, critical hits,
 * ricochets, pass-through, headshot tokens and reuse from the pool. Most tests build modifiers
 * with Make, launch with Shot or PooledShot, run frames until the projectile is gone, and then
 * read the dummies' health and the number of hit effects. Shot creates a projectile of its own,
 * whereas PooledShot takes one from the pool, where the same object comes back for later flights.
 * The pool tests therefore keep raw pointers and compare them, while others hold an ObjectRef that
 * turns false once its projectile is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/ModifierDamageBoost.h"
#include "combat/ProjectileEnemyRicochet.h"
#include "combat/ProjectileModifierCriticalHits.h"
#include "combat/ProjectileShootThrough.h"
#include "combat/ProjectileWallRicochet.h"
#include "platform/core/Time.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Pools.h"
#include "platform/render/ParticleSystem.h"

namespace {

using combattest::Make;
using engine::Vector3;

class ProjectileTest : public combattest::CombatFixture {
protected:
    static const engine::Prefab* Template() {
        return engine::Resources::Load<engine::Prefab>("Prefabs/Projectiles/Projectile");
    }
    // A player's shot from the pool, made as a weapon makes one.
    ProjectileBase* PooledShot(const Vector3& at, const Vector3& direction, int damage,
                               const ModifierList& modifiers = {},
                               std::shared_ptr<HeadshotToken> token = nullptr) {
        // The steps follow the order used by Shot: modifiers first, then Init. Tests read
        // IsCritical and GetFinalDamage right after this, with no frame run, so both must be
        // settled by the time Init returns.
        auto* projectile = engine::Pools::SpawnAs<ProjectileBase>(Template(), at, engine::Quat::Identity());
        projectile->gameObject()->AssignName("Projectile");
        projectile->AddModifiers(modifiers);
        projectile->Init(player, direction, damage, 20.0f, 1.0f, std::move(token));
        return projectile;
    }
    // Waits for the pool, not for IsDead(): a dead projectile still counts as spawned while its
    // trail fades. The raw pointer can be read throughout because the pool keeps the object. The
    // final assertion fails the test but returns only from this helper, not from its caller.
    void UntilBackInPool(ProjectileBase* projectile, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && engine::Pools::IsSpawned(projectile->gameObject()); ++i) Frames(1);
        ASSERT_FALSE(engine::Pools::IsSpawned(projectile->gameObject()));
    }
    // Looks the trail up as a child, so call it while the projectile is in flight or freshly
    // spawned. On death the trail is detached, and Find would no longer meet it there.
    static engine::GameObject* Trail(ProjectileBase* projectile) {
        return projectile->gameObject()->transform()->Find("Trail")->gameObject();
    }
};

std::shared_ptr<ModifierDamageBoost> Boost(float value) {
    return Make<ModifierDamageBoost>([value](auto& m) { m.baseDamageMultiplier = value; });
}

// The multipliers combine as 1 plus the sum of (multiplier - 1), floored at zero, and modifiers
// and in-flight factors share that sum. For 10 with 2.0 and 1.5 this gives 1 + 1 + 0.5 = 2.5, so
// 25, where a product would give 30. Three halvings give 1 - 1.5 = -0.5, which is cut to 0.
TEST_F(ProjectileTest, DamageMultipliersAddTheirExcessAndRoundHalvesToEven) {
    struct Case {
        int damage;
        ModifierList modifiers;
        std::vector<float> inFlight;
        int expected;
    };
    const std::vector<Case> cases = {
        {25, {Boost(1.5f), Boost(0.5f)}, {}, 25},  // not 18.75
        {5, {}, {0.5f}, 2},                        // 2.5 rounds down to even
        {7, {}, {0.5f}, 4},                        // 3.5 rounds up to even
        {20, {}, {0.5f, 0.5f, 0.5f}, 0},           // never below zero
        {10, {Boost(2.0f)}, {1.5f}, 25},
    };
    for (const Case& c : cases) {
        ProjectileBase* projectile = Shot({0, 1, 0}, {1, 0, 0}, c.damage, c.modifiers);
        for (float multiplier : c.inFlight) projectile->ApplyDamageMultiplier(multiplier);
        EXPECT_EQ(projectile->GetFinalDamage(), c.expected) << c.damage;
        EXPECT_FALSE(projectile->IsCritical);
    }
}

// Chances add up as well: two modifiers at 0.5 make 1, so the roll cannot miss. Their factors add
// their excess, 1 + 1 + 1 = 3, so 10 becomes 30, where multiplying them would give 40.
TEST_F(ProjectileTest, TheCriticalRollAddsTheFactorsOfEveryCriticalModifier) {
    auto sure = Make<ProjectileModifierCriticalHits>([](auto& m) {
        m.chance = 0.5f;
        m.criticalDamageMultiplier = 2.0f;
    });
    ProjectileBase* critical = Shot({0, 1, 0}, {1, 0, 0}, 10, {sure, sure});
    EXPECT_TRUE(critical->IsCritical);
    EXPECT_EQ(critical->GetFinalDamage(), 30);

    auto never = Make<ProjectileModifierCriticalHits>([](auto& m) { m.chance = 0.0f; });
    EXPECT_FALSE(Shot({0, 1, 0}, {1, 0, 0}, 10, {never})->IsCritical);
}

TEST_F(ProjectileTest, APlainShotDamagesTheEnemyOnceAndDiesAtTheHitPoint) {
    EnemyAIDummy* dummy = Dummy({0, 0, 0}, 100);
    ProjectileBase* projectile = Shot({0, 0.8f, -4}, {0, 0, 1}, 30);
    EXPECT_EQ(projectile->gameObject()->name(), "Projectile");
    // The descriptive name replaces the plain one only once a frame has run, so the name is
    // checked on both sides of this step.
    Frames(1);
    EXPECT_EQ(projectile->gameObject()->name(), "Projectile (Player) dmg: 30 crit: False #0");
    UntilGone(projectile);
    EXPECT_EQ(dummy->Health(), 70);
    EXPECT_EQ(EffectsSpawned(), 1);
    EXPECT_TRUE(dummy->IsPlayerFound());  // hit by the player
}

TEST_F(ProjectileTest, AShotThatHitsNothingVanishesAtTheEndOfItsLifeWithoutAHitEffect) {
    // Starts at height 20 and flies straight up, away from the floor, the walls and the enemies,
    // so only its lifetime can end it. The two waits bracket that moment: still there 0.05 s
    // before the end, gone 0.05 s after it.
    ProjectileBase* projectile = Shot({0, 20, 0}, {0, 1, 0}, 10);
    const float lifetime = projectile->LifetimeLeft();
    engine::ObjectRef<ProjectileBase> ref(projectile);
    Seconds(lifetime - 0.05f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(EffectsSpawned(), 0);
}

// The halvings add up like other multipliers and do not compound. The first dummy takes 20, the
// second 20 * (1 - 0.5) = 10, the third 20 * (1 - 0.5 - 0.5) = 0. Health alone cannot tell a hit
// for zero from a miss, so the third dummy's damage source is checked too.
TEST_F(ProjectileTest, ShootThroughHalvesTheDamageForEveryEnemyPassedAndStillDealsZero) {
    std::vector<EnemyAIDummy*> line = {Dummy({0, 0, -2}, 100, "A"), Dummy({0, 0, 1}, 100, "B"),
                                       Dummy({0, 0, 4}, 100, "C")};
    auto through = Make<ProjectileShootThrough>([](auto& m) { m.damageMultiplier = 0.5f; });
    ProjectileBase* projectile = Shot({0, 0.8f, -5}, {0, 0, 1}, 20, {through});
    UntilGone(projectile);
    EXPECT_EQ(line[0]->Health(), 80);
    EXPECT_EQ(line[1]->Health(), 90);
    EXPECT_EQ(line[2]->Health(), 100);
    EXPECT_EQ(line[2]->LastDamageSource(), player);  // the zero amount was dealt
    EXPECT_EQ(EffectsSpawned(), 1);                  // it died at the far wall only
}

TEST_F(ProjectileTest, WallRicochetsAreLimitedAndOnlyTheFirstRaisesTheDamage) {
    struct Case {
        int modifiers;
        int expectedBounces;
    };
    // A second copy of the modifier raises the limit from 3 bounces to 4, not to 6. The damage
    // goes from 20 to 20 * 1.2 = 24 at the first bounce and stays there, with one copy or with
    // two.
    for (const Case& c : {Case{1, 3}, Case{2, 4}}) {
        auto bounce = Make<ProjectileWallRicochet>([](auto& m) {
            m.maxRicochetCount = 3;
            m.damageMultiplierPerRicochet = 1.2f;
        });
        ModifierList modifiers(c.modifiers, bounce);
        // Between the level's side walls at x = ±6.
        ProjectileBase* projectile = Shot({0, 1, 0}, {1, 0, 0}, 20, modifiers, nullptr, 60.0f);
        engine::ObjectRef<ProjectileBase> ref(projectile);
        // -1 marks that no damage has been sampled after the first bounce yet. If a flight went by
        // without a frame showing exactly one ricochet, the last check would fail on it.
        int damageAfterFirst = -1, bounces = 0;
        for (int frame = 0; frame < 300 && ref; ++frame) {
            Frames(1);
            if (ref && ref->WallRicochets() == 1 && damageAfterFirst < 0)
                damageAfterFirst = ref->GetFinalDamage();
            // The frame just run may have destroyed the projectile, so the reference is tested
            // again before it is read.
            if (!ref) break;
            EXPECT_EQ(ref->GetFinalDamage(), ref->WallRicochets() == 0 ? 20 : 24);
            ASSERT_LE(ref->WallRicochets(), c.expectedBounces);
            bounces = ref->WallRicochets();
        }
        EXPECT_FALSE(ref) << "a wall hit beyond the limit kills it";
        EXPECT_EQ(bounces, c.expectedBounces);
        EXPECT_EQ(damageAfterFirst, 24);
    }
}

TEST_F(ProjectileTest, AnEnemyRicochetTurnsToTheNearestOtherEnemyAndAFailedSearchIsUsedUp) {
    auto ricochet = Make<ProjectileEnemyRicochet>([](auto& m) {
        m.maxRicochetCount = 1;
        m.damageMultiplierPerRicochet = 0.5f;
    });
    EnemyAIDummy* first = Dummy({0, 0, 0}, 100, "First");
    // `far` is created before `near`, so a search that simply took the first other enemy would
    // pick the wrong one. From the first dummy, `near` is sqrt(10), about 3.2 units away, and
    // `far` is sqrt(61), about 7.8.
    EnemyAIDummy* far = Dummy({5, 0, 6}, 100, "Far");
    EnemyAIDummy* near = Dummy({-3, 0, 1}, 100, "Near");
    ProjectileBase* projectile = Shot({0, 0.8f, -4}, {0, 0, 1}, 20, {ricochet});
    UntilGone(projectile);
    EXPECT_EQ(first->Health(), 80);
    EXPECT_EQ(near->Health(), 90);  // the next hit took the ricochet's half
    EXPECT_EQ(far->Health(), 100);

    // Alone on the level: the search fails, uses up the ricochet and the projectile dies.
    engine::DestroyImmediate(far->gameObject());
    engine::DestroyImmediate(near->gameObject());
    // The level's own list of enemies is replaced as well, leaving the dummy being hit as its only
    // entry, so the search has no other enemy to find.
    LevelController::SetEnemies({engine::ObjectRef<Enemy>(first)});
    ProjectileBase* lonely = Shot({0, 0.8f, -4}, {0, 0, 1}, 20, {ricochet});
    // The hit is delivered by hand so that the counter and the dead state can be read at once,
    // which is not possible after UntilGone. The dummy goes from 80 to 60: this hit deals the full
    // 20, and the ricochet's 0.5 does not touch it.
    EXPECT_TRUE(lonely->OnSomethingHit(first->gameObject(), {0, 0.8f, -0.45f}, {0, 0, -1}));
    EXPECT_EQ(lonely->EnemyRicochets(), 1);
    EXPECT_TRUE(lonely->IsDead());
    EXPECT_EQ(first->Health(), 60);
}

TEST_F(ProjectileTest, WithShootThroughToo_ItPassesOnlyOnceItsRicochetsAreUsedUp) {
    auto ricochet = Make<ProjectileEnemyRicochet>([](auto& m) { m.maxRicochetCount = 1; });
    auto through = Make<ProjectileShootThrough>([](auto& m) { m.damageMultiplier = 1.0f; });
    EnemyAIDummy* first = Dummy({0, 0, -2}, 100, "First");
    EnemyAIDummy* second = Dummy({0, 0, 2}, 100, "Second");
    // The second dummy still stands in the line of fire but is missing from the level's list, so
    // the projectile can strike it but cannot choose it as a ricochet target.
    LevelController::SetEnemies({engine::ObjectRef<Enemy>(first)});  // nobody to ricochet to
    ProjectileBase* projectile = Shot({0, 0.8f, -5}, {0, 0, 1}, 20, {ricochet, through});
    UntilGone(projectile);
    EXPECT_EQ(first->Health(), 80);
    EXPECT_EQ(second->Health(), 80);  // passed through the first after the failed search
}

TEST_F(ProjectileTest, OneTokenGivesOneHeadshotAmongTheShotsOfAFire) {
    auto token = std::make_shared<HeadshotToken>();
    std::vector<EnemyAIDummy*> dummies = {Dummy({-3, 0, 0}, 100, "A"), Dummy({0, 0, 0}, 100, "B"),
                                          Dummy({3, 0, 0}, 100, "C")};
    ASSERT_TRUE(dummies[0]->CanBeHeadshot());
    // The first shot starts 2 units from its dummy and the others 4, so it lands first and uses up
    // the shared token. With 10 damage against 100 health, only a headshot can kill; the other two
    // dummies lose the plain 10.
    std::vector<engine::ObjectRef<ProjectileBase>> shots = {Shot({-3, 0.8f, -2}, {0, 0, 1}, 10, {}, token),
                                                            Shot({0, 0.8f, -4}, {0, 0, 1}, 10, {}, token),
                                                            Shot({3, 0.8f, -4}, {0, 0, 1}, 10, {}, token)};
    for (const auto& shot : shots) UntilGone(shot);
    EXPECT_TRUE(token->Triggered());
    EXPECT_TRUE(dummies[0]->Dead);
    EXPECT_EQ(dummies[1]->Health(), 90);
    EXPECT_EQ(dummies[2]->Health(), 90);
    EXPECT_GT(player->LatestHeadShotTime(), 0.0f);  // the shooter noted it
}

TEST_F(ProjectileTest, AReusedProjectileStartsEveryFlightFromTheStateOfANewOne) {
    // A busy first flight: critical, a spent headshot token, two walls, an enemy ricochet and a
    // pass-through, so that every per-flight field has moved.
    auto critical = Make<ProjectileModifierCriticalHits>([](auto& m) {
        m.chance = 1.0f;
        m.criticalDamageMultiplier = 2.0f;
    });
    auto walls = Make<ProjectileWallRicochet>([](auto& m) { m.maxRicochetCount = 2; });
    auto enemies = Make<ProjectileEnemyRicochet>([](auto& m) { m.maxRicochetCount = 1; });
    auto through = Make<ProjectileShootThrough>([](auto& m) { m.damageMultiplier = 0.5f; });
    auto token = std::make_shared<HeadshotToken>();
    // With 1000 health the dummy outlasts a plain critical hit of 20 * 2 = 40, so finding it dead
    // proves the headshot.
    EnemyAIDummy* first = Dummy({0, 0, -4}, 1000, "First");
    Dummy({3, 0, -4}, 1000, "Second");
    ProjectileBase* flown =
        PooledShot({0, 0.8f, -7}, {0, 0, 1}, 20, {critical, walls, enemies, through}, token);
    // Taken before the flight, while the trail still sits where the template put it; the death
    // detaches it.
    const Vector3 home = Trail(flown)->transform()->localPosition();
    UntilBackInPool(flown);
    EXPECT_TRUE(token->Triggered());
    EXPECT_TRUE(first->Dead);

    // Spawned bare, without AddModifiers or Init, so the values below are the ones a projectile
    // has on leaving the pool and not ones that Init has just written.
    ProjectileBase* reused =
        engine::Pools::SpawnAs<ProjectileBase>(Template(), {0, 0.8f, -7}, engine::Quat::Identity());
    ASSERT_EQ(reused, flown);
    EXPECT_TRUE(reused->ModifiersList.empty());
    EXPECT_TRUE(reused->lastHitCharacters.empty());
    EXPECT_TRUE(reused->lastHitObjects.empty());
    EXPECT_EQ(reused->Token(), nullptr);
    EXPECT_EQ(reused->CharacterSource(), nullptr);
    EXPECT_FALSE(reused->UserIsPlayer);
    EXPECT_FALSE(reused->IsCritical);
    EXPECT_FALSE(reused->CanPassObstacles);
    EXPECT_FALSE(reused->IsDead());
    EXPECT_EQ(reused->WallRicochets(), 0);
    EXPECT_EQ(reused->EnemyRicochets(), 0);
    EXPECT_EQ(reused->InitialDamage(), ProjectileBase::DefaultInitialDamage);
    EXPECT_EQ(reused->GetFinalDamage(), ProjectileBase::DefaultInitialDamage);  // both factors back at 1
    EXPECT_EQ(reused->LifetimeLeft(), 0.0f);
    EXPECT_EQ(reused->Direction(), Vector3(0.0f));
    // Its trail is back on it where the template put it, and playing.
    engine::GameObject* trail = Trail(reused);
    EXPECT_EQ(trail->transform()->localPosition(), home);
    EXPECT_TRUE(trail->GetComponent<engine::ParticleSystem>()->isPlaying());

    // And it flies as a plain new shot: one hit of its own damage, no critical, a death there.
    engine::Pools::Despawn(reused->gameObject());
    EnemyAIDummy* target = Dummy({-3, 0, 0}, 100, "Target");
    ProjectileBase* plain = PooledShot({-3, 0.8f, -3}, {0, 0, 1}, 30);
    ASSERT_EQ(plain, flown);
    Frames(1);
    EXPECT_EQ(plain->gameObject()->name(), "Projectile (Player) dmg: 30 crit: False #1");
    UntilBackInPool(plain);
    EXPECT_EQ(target->Health(), 70);
}

TEST_F(ProjectileTest, ADeadPooledProjectileLeavesAtOnceButWaitsForItsTrailBeforeItIsReused) {
    ProjectileBase* projectile = PooledShot({0, 0.8f, 8}, {0, 0, 1}, 10);  // into the far wall
    // Fetched now because the checks below need it after the death, when it is no longer a child
    // of the projectile.
    engine::GameObject* trail = Trail(projectile);
    for (int i = 0; i < 120 && !projectile->IsDead(); ++i) Frames(1);
    ASSERT_TRUE(projectile->IsDead());
    // Out of the game: not active, not among the projectiles; its trail fades on where it died.
    EXPECT_FALSE(projectile->gameObject()->activeInHierarchy());
    EXPECT_TRUE(engine::FindObjectsOfType<ProjectileBase>().empty());
    EXPECT_EQ(trail->transform()->parent(), nullptr);
    EXPECT_TRUE(trail->activeInHierarchy());
    EXPECT_NE(PooledShot({0, 0.8f, -8}, {0, 0, -1}, 10), projectile) << "reused while its trail fades";

    auto* particles = trail->GetComponent<engine::ParticleSystem>();
    // The last particle can appear at the end of the duration and live for the longest start
    // lifetime, so the sum of the two covers the whole fade. Only then does the projectile count
    // as returned, with its trail attached again.
    Seconds(particles->duration + particles->maxStartLifetime() + 0.05f);
    EXPECT_FALSE(engine::Pools::IsSpawned(projectile->gameObject()));
    EXPECT_EQ(trail->transform()->parent(), projectile->transform());
}

}  // namespace
