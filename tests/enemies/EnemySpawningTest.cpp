/*
 * Covers the ways enemies enter a level, and the marker that follows the player's target. MakeZone
 * builds a zone with its spawn points from bare objects, and a test fills levelBasedValues before
 * the first frame, because the zone spawns and uses up the sets in that frame. EnemiesOf and
 * EnemyAt then pick out the results by owning zone or by position. The weighted spawner is called
 * directly in one test and driven by an animator clip in another.
 */
#include <gtest/gtest.h>

#include <map>

#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyChance.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyPointer.h"
#include "enemies/EnemyRespawner.h"
#include "enemies/EnemySpawnPoint.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTriggerZone.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "world/SpawnsRoot.h"

namespace {

using engine::Vector3;

// A zone of dummies (120 health, template rewards 25 xp, 1 charge, 1 coin) with its points.
template <typename Zone>
class DummyZone : public Zone {
public:
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    DummyZone() { this->_enemyGroup = engine::Resources::Load<EnemyGroup>("EnemyGroups/Dummies"); }
    void DontUseLevelData() { this->_dontUseLevelData = true; }
};

class EnemySpawningTest : public enemiestest::EnemiesFixture {
protected:
    // The points are given in the zone's local space: with the default zone position, a point at x
    // -3 puts its enemy at (-3, 0, 2). The zone component is added last, when its points are
    // already children, so even a lookup made on adding it would find them.
    template <typename Zone = EnemyTriggerZone>
    DummyZone<Zone>* MakeZone(const std::vector<Vector3>& points, const Vector3& at = {0, 0, 2}) {
        engine::GameObject* object = engine::GameObject::Create("Zone");
        object->transform()->SetPosition(at);
        for (const Vector3& p : points) {
            engine::GameObject* child = engine::GameObject::Create("SpawnPoint");
            child->transform()->SetParent(object->transform());
            child->transform()->SetLocalPosition(p);
            child->AddComponent<EnemySpawnPoint>();
        }
        return object->AddComponent<DummyZone<Zone>>();
    }

    static EnemyLevelBasedParameters Set(int coins, int xp, int charge, float multiplier, float heal = 0.0f) {
        EnemyLevelBasedParameters p;
        p.coins = coins;
        p.xp = xp;
        p.charge = charge;
        p.maxHealthMultiplier = multiplier;
        p.recoveryHealthPart = heal;
        return p;
    }

    static std::vector<Enemy*> EnemiesOf(const EnemyTriggerZone* zone) {
        std::vector<Enemy*> own;
        // Enemies from elsewhere in the scene, or from a second zone in the same test, are left
        // out by comparing the owning zone.
        for (Enemy* e : engine::FindObjectsOfType<Enemy>())
            if (e->EnemyTriggerZone() == zone) own.push_back(e);
        return own;
    }

    // The tolerance of 0.01 finds an enemy only while it still stands where it spawned, which
    // suits dummies looked up right after the first frame. Returns null if nobody is there.
    static Enemy* EnemyAt(const Vector3& at) {
        for (Enemy* e : engine::FindObjectsOfType<Enemy>())
            if (engine::Vec3::Distance(e->transform()->position(), at) < 0.01f) return e;
        return nullptr;
    }
};

TEST_F(EnemySpawningTest, TheFirstPointTakesTheLastSetAndEachEnemyItsShare) {
    auto* zone = MakeZone({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    // Sets are handed out from the back of the list, so the first point gets the third set. The
    // health multiplier loses its fraction: 1.99 leaves the dummy's 120 health as it is, while 2.0
    // makes it 240.
    zone->levelBasedValues = {Set(1, 10, 100, 1.0f, 0.5f), Set(2, 20, 200, 1.99f), Set(3, 30, 300, 2.0f)};
    Frames(1);
    // Sets are used up as they are handed out, so three points leave none of the three behind.
    EXPECT_TRUE(zone->levelBasedValues.empty());
    struct Expect {
        Vector3 at;
        int coins, xp, charge, health;
        float heal;
    };
    const Expect expected[] = {{{-3, 0, 2}, 3, 30, 300, 240, 0.0f},  // C: 2.0 doubles
                               {{0, 0, 2}, 2, 20, 200, 120, 0.0f},   // B: 1.99 counts as 1
                               {{3, 0, 2}, 1, 10, 100, 120, 0.5f}};  // A
    for (const Expect& e : expected) {
        Enemy* enemy = EnemyAt(e.at);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->CoinsReward(), e.coins);
        EXPECT_EQ(enemy->ExperienceReward(), e.xp);
        EXPECT_EQ(enemy->ChargeReward(), e.charge);
        EXPECT_EQ(enemy->MaxHealth(), e.health);
        EXPECT_EQ(enemy->Health(), e.health);
        EXPECT_FLOAT_EQ(enemy->RecoveryHealthPart(), e.heal);
        EXPECT_EQ(enemy->EnemyTriggerZone(), zone);
        EXPECT_EQ(enemy->gameObject()->name(),
                  "Dummy #" + std::to_string(enemy->gameObject()->GetInstanceID()));
        EXPECT_FLOAT_EQ(enemy->TriggerRadius(), zone->TriggerRadius())
            << "its detection radius is the zone's";
    }
}

TEST_F(EnemySpawningTest, WithoutLevelDataOrBeyondTheSetsEnemiesKeepTheirTemplates) {
    auto* plain = MakeZone({{0, 0, 0}}, {-3, 0, 2});
    plain->DontUseLevelData();
    plain->levelBasedValues = {Set(9, 9, 9, 3.0f)};
    auto* short_ = MakeZone({{0, 0, 0}, {0, 0, 2}}, {3, 0, 2});
    // One set for two points: the enemy at z 2 takes it and has 3 times 120, or 360 health, and
    // the one at z 4 finds the list empty.
    short_->levelBasedValues = {Set(9, 9, 9, 3.0f)};
    Frames(1);
    EXPECT_EQ(plain->levelBasedValues.size(), 1u) << "left alone";
    for (Enemy* enemy : {EnemyAt({-3, 0, 2}), EnemyAt({3, 0, 4})}) {
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->MaxHealth(), 120);
        EXPECT_EQ(enemy->ExperienceReward(), 25);
        EXPECT_EQ(enemy->CoinsReward(), 1);
        // The number in the name comes with a level set, so an enemy that received none keeps the
        // name it was created with.
        EXPECT_EQ(enemy->gameObject()->name().find('#'), std::string::npos) << "its default name";
    }
    EXPECT_EQ(EnemyAt({3, 0, 2})->MaxHealth(), 360) << "the one set went to the first point";
}

TEST_F(EnemySpawningTest, ARespawnerRefillsTheFrameAfterADeadEnemysObjectIsGone) {
    const std::vector<Vector3> points = {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    auto* zone = MakeZone<EnemyRespawner>(points);
    Frames(2);
    ASSERT_EQ(EnemiesOf(zone).size(), 4u);
    Enemy* victim = EnemiesOf(zone)[1];
    // The reference turns false once the enemy is destroyed. The raw pointer would not show that,
    // and it must not be used after the wait.
    engine::ObjectRef<Enemy> ref(victim);
    victim->TakeDamage(player, 10000, {0, 0, 1}, false);
    ASSERT_TRUE(FramesUntil([&] { return !ref; }, 600)) << "the death sequence removes it";
    // The frame that noticed the removal refilled the zone, or the next one does.
    Frames(1);
    const auto own = EnemiesOf(zone);
    ASSERT_EQ(own.size(), 4u);
    int onPoints = 0;
    for (Enemy* e : own)
        for (const Vector3& p : points)
            if (engine::Vec3::Distance(e->transform()->position(), p + Vector3(0, 0, 2)) < 0.05f) ++onPoints;
    EXPECT_GE(onPoints, 1) << "the newcomer stands on one of the points";
}

TEST_F(EnemySpawningTest, TheWeightedSpawnerChoosesInProportionAndSpawnsTheChoice) {
    // The fixed seed makes the draws repeat, so the ratio below comes out the same in each run.
    engine::Random::InitState(11);
    engine::GameObject* object = engine::GameObject::Create("Spawner");
    object->transform()->SetPosition({2, 0, 4});
    auto* spawner = object->AddComponent<EnemySpawner>();
    spawner->enemies.resize(2);
    spawner->enemies[0].enemy = engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Dummy");
    spawner->enemies[0].Chance = 1.0f;
    spawner->enemies[1].enemy = engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Cactus");
    spawner->enemies[1].Chance = 3.0f;
    std::map<const engine::Prefab*, int> counts;
    constexpr int Draws = 8000;
    for (int i = 0; i < Draws; ++i) ++counts[spawner->GetEnemy().enemy];
    const float ratio =
        static_cast<float>(counts[spawner->enemies[1].enemy]) / counts[spawner->enemies[0].enemy];
    // Weights of 1 and 3 should give about 2000 and 6000 of the 8000 draws. The margin of 0.3
    // leaves room for the scatter of random draws.
    EXPECT_NEAR(ratio, 3.0f, 0.3f);

    // With no weight left there is nothing to draw by, and the choice falls back to the first
    // entry. This also fixes the outcome of SpawnEnemy below, which must therefore produce a
    // dummy.
    spawner->enemies[0].Chance = 0.0f;
    spawner->enemies[1].Chance = 0.0f;
    EXPECT_EQ(spawner->GetEnemy().enemy, spawner->enemies[0].enemy) << "all weights 0: the first";

    engine::GameObject* spawned = spawner->SpawnEnemy();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "Dummy #" + std::to_string(spawned->GetInstanceID()));
    EXPECT_NEAR(spawned->transform()->position().x, 2.0f, 1e-4f);
}

// A level times its reinforcements with an animator on the spawner: the authored clip sends one
// enemy after 12 s and one more after 24 s, then none.
TEST_F(EnemySpawningTest, TheSpawnersAnimatorSendsItsReinforcementsAtTheClipsMoments) {
    engine::GameObject* object = engine::GameObject::Create("Spawner");
    object->transform()->SetPosition({2, 0, 4});
    auto* spawner = object->AddComponent<EnemySpawner>();
    spawner->enemies.resize(1);
    spawner->enemies[0].enemy = engine::Resources::Load<engine::Prefab>("Prefabs/Enemies/Dummy");
    spawner->enemies[0].Chance = 1.0f;
    object->AddComponent<engine::Animator>()->SetController(
        engine::Resources::Load<engine::AnimatorController>("Animators/Enemy Spawner"));
    const auto spawned = [] {
        int count = 0;
        for (Enemy* e : engine::FindObjectsOfType<Enemy>())
            count += e->gameObject()->name().starts_with("Dummy #");
        return count;
    };
    // The waits add up to checks at 11.8, 12.2, 23.8, 24.2 and 44.2 s, just before and after each
    // release. The last one shows that the clip does not start over.
    const std::pair<float, int> moments[] = {{11.8f, 0}, {0.4f, 1}, {11.6f, 1}, {0.4f, 2}, {20.0f, 2}};
    for (const auto& [seconds, expected] : moments) {
        Seconds(seconds);
        EXPECT_EQ(spawned(), expected) << "at " << engine::Time::time << " s";
    }
}

TEST_F(EnemySpawningTest, ThePlayersMarkerFollowsItsTargetAndHidesWithoutOne) {
    player->SetEnabled(true);
    // The search includes inactive objects, because the marker may be hidden while there is no
    // target.
    auto pointers = engine::FindObjectsOfType<EnemyPointer>(true);
    ASSERT_EQ(pointers.size(), 1u) << "one marker per player";
    EnemyPointer* pointer = pointers[0];
    // The marker hangs under the shared spawns root and not under the player, so it can stand at
    // the target's position.
    EXPECT_EQ(pointer->transform()->parent(), SpawnsRoot::Get("EnemyPointer"));
    Frames(1);
    EXPECT_FALSE(pointer->Visible()) << "no enemy, no marker";
    Enemy* dummy = Spawn("Dummy", {1, 0, -2});
    // The player chooses targets once its weapons unlock.
    ASSERT_TRUE(FramesUntil([&] { return player->LastEnemy() == dummy; }, 600));
    EXPECT_TRUE(pointer->Visible());
    EXPECT_NEAR(pointer->transform()->position().x, 1.0f, 1e-3f);
    // The enemy is destroyed outright, without a death sequence, so the marker has to cope with a
    // target that vanishes between frames.
    engine::DestroyImmediate(dummy->gameObject());
    Frames(2);
    EXPECT_FALSE(pointer->Visible());
}

}  // namespace
