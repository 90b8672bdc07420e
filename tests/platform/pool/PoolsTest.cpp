/*
 * Drives the object pools through spawning, despawning, delayed despawning and scene loads, and
 * checks what pooled objects are told and where they end up. The test prefabs carry a probe
 * component that counts its callbacks, and the tests read those counters after each step. Reuse is
 * proved by comparing pointers, so the order of spawns and despawns decides which instance a test
 * expects back. Delays pass only as the tests run the game forward. Prefabs, scenes and ready-made
 * pools come from the fixture's content folder, and expected counts such as three probes or two
 * waiting sparks rest on that content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/pool/IPoolable.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Pools.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Counts every pool callback and lifecycle hook, and notes whether the object was active when
// the pool called.
class PoolProbe : public Component, public IPoolable {
public:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnSpawned() override {
        ++spawns;
        // Read inside the callback, because the state may have changed by the time a test looks.
        // This is how the tests know that spawning activates the object before telling it, and
        // that despawning tells it before putting it to sleep.
        activeAtSpawn = gameObject()->activeInHierarchy();
    }
    void OnDespawned() override {
        ++despawns;
        activeAtDespawn = gameObject()->activeInHierarchy();
    }

    // The counters are not reset between uses, so they are running totals: on the third use of one
    // object spawns reads 3, not 1.
    int awakes = 0, enables = 0, disables = 0, spawns = 0, despawns = 0;
    bool activeAtSpawn = false, activeAtDespawn = false;
};
// Tests find this component on instances of the prefabs without adding it themselves, so the type
// has to be registered before those prefabs are loaded.
HM_REGISTER(PoolProbe);

class PoolsTest : public testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("poolanim"); }
    // Each call loads the prefab by path again. The tests need the same template back every time,
    // since a pool is looked up by its prefab.
    const Prefab* probe() { return Resources::Load<Prefab>("Prefabs/Probe"); }
    const Prefab* spark() { return Resources::Load<Prefab>("Prefabs/Spark"); }
    static std::vector<PoolProbe*> Probes(GameObject* object) {
        // The argument includes inactive objects. Without it the probe on the inactive child would
        // be missed, and the first test would not count three.
        return object->GetComponentsInChildren<PoolProbe>(true);
    }
};

TEST_F(PoolsTest, EveryPoolableOfTheObjectGetsOneSpawnAndOneDespawnPerUse) {
    // The quaternion is written w first, so (1, 0, 0, 0) means no rotation.
    GameObject* object = Pools::Spawn(probe(), {1, 0, 2}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(object, nullptr);
    auto probes = Probes(object);
    ASSERT_EQ(probes.size(), 3u);  // the root, an active child and an inactive one

    // The first pass checks the spawn made above; later passes spawn again. In pass 2 the counters
    // read 2 spawns and 1 despawn before the despawn, then 2 and 2 after it.
    for (int use = 1; use <= 3; ++use) {
        if (use > 1) {
            // The only free instance must come back, which also keeps the probe pointers gathered
            // before the loop valid.
            ASSERT_EQ(Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0)), object);
        }
        for (PoolProbe* p : probes) {
            EXPECT_EQ(p->spawns, use);
            EXPECT_EQ(p->despawns, use - 1);
        }
        // Only the root is asked. The inactive child is told as well, but it is not active in the
        // hierarchy even while spawned.
        EXPECT_TRUE(probes[0]->activeAtSpawn);
        EXPECT_TRUE(Pools::IsSpawned(object));
        Frames(2);
        Pools::Despawn(object);
        Pools::Despawn(object);  // a second despawn is harmless
        for (PoolProbe* p : probes) {
            EXPECT_EQ(p->spawns, use);
            EXPECT_EQ(p->despawns, use);
        }
        EXPECT_TRUE(probes[0]->activeAtDespawn);
        // The object was active when told and is inactive now, so the notification has to come
        // before the deactivation.
        EXPECT_FALSE(object->activeSelf());
        EXPECT_FALSE(Pools::IsSpawned(object));
    }
    // Awake only once; enabled and disabled once per use.
    EXPECT_EQ(probes[0]->awakes, 1);
    EXPECT_EQ(probes[0]->enables, 3);
    EXPECT_EQ(probes[0]->disables, 3);
    // Covers the repeated despawns too: they must not even log a warning.
    EXPECT_EQ(log().CountOf(LogLevel::Warning) + log().CountOf(LogLevel::Error), 0);
}

TEST_F(PoolsTest, DespawnedInstancesComeBackPlacedWhereAsked) {
    GameObject* first = Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    GameObject* second = Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, second);  // none free: a new one
    ObjectPool* pool = Pools::PoolOf(first);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Pools::PoolOf(second), pool);
    EXPECT_EQ(pool->CountSpawned(), 2);

    Pools::Despawn(first);
    // Returned objects are parked under the pool's storage transform; other tests find waiting
    // instances there.
    EXPECT_EQ(first->transform()->parent(), pool->storage());
    EXPECT_EQ(pool->CountSpawned(), 1);
    EXPECT_EQ(pool->CountDespawned(), 1);

    GameObject* parent = GameObject::Create("Parent");
    // The parent sits off the origin so that world and local placement differ. If (3, 1, 4) were
    // taken as local, the object would end up at (13, 1, 4) and the distance check would fail.
    parent->transform()->SetPosition({10, 0, 0});
    const Quaternion turned = Quat::Euler(0, 90, 0);
    GameObject* again = Pools::Spawn(probe(), {3, 1, 4}, turned, parent->transform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->parent(), parent->transform());
    EXPECT_NEAR(glm::distance(again->transform()->position(), Vector3(3, 1, 4)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(again->transform()->rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(pool->CountDespawned(), 0);
}

TEST_F(PoolsTest, DelayedDespawnRunsOnGameTimeAndOnlyForTheUseItWasAskedIn) {
    GameObject* object = Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    Pools::Despawn(object, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(Pools::IsSpawned(object));
    Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_TRUE(Pools::IsSpawned(object));  // paused: game time stands still
    Time::timeScale = 1.0f;
    // Game time since the request is now 0.4 + 0 + 0.2 = 0.6, past the 0.5 asked for.
    Seconds(0.2f);
    EXPECT_FALSE(Pools::IsSpawned(object));
    EXPECT_EQ(object->GetComponent<PoolProbe>()->despawns, 1);

    // A delayed despawn of an earlier use does not end the next one.
    ASSERT_EQ(Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0)), object);
    // The delayed request belongs to the use that the next line ends at once. The same object is
    // then spawned again, so the pool cannot tell a stale request by the pointer alone.
    Pools::Despawn(object, 0.3f);
    Pools::Despawn(object);
    ASSERT_EQ(Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0)), object);
    Seconds(0.5f);
    EXPECT_TRUE(Pools::IsSpawned(object));
    // One despawn came from the first delay and one from the immediate call. A third would mean
    // that the stale 0.3 second request had fired.
    EXPECT_EQ(object->GetComponent<PoolProbe>()->despawns, 2);
}

TEST_F(PoolsTest, DespawningAnObjectNoPoolMadeDestroysIt) {
    // References are used instead of plain pointers because they turn false once their object is
    // destroyed, which is what this test asks about.
    ObjectRef<GameObject> now = Instantiate(spark());
    ObjectRef<GameObject> later = Instantiate(spark());
    EXPECT_FALSE(Pools::IsSpawned(now.get()));
    Pools::Despawn(now.get());
    Pools::Despawn(later.get(), 0.5f);
    // Destruction is deferred, so the object can still be read here and is gone only after the
    // next frame. It gets no despawn callback, since it was never spawned from a pool.
    EXPECT_EQ(now->GetComponent<PoolProbe>()->despawns, 0);
    Frames(1);
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    Seconds(0.5f);
    EXPECT_FALSE(later);
}

TEST_F(PoolsTest, PoolPlacedInContentPreloadsAsleepAndOutlivesSceneLoads) {
    SceneManager::LoadSceneNow("Level");
    Instantiate(Resources::Load<Prefab>("Pools/Effects"));  // as the game does with its pool templates
    ObjectPool* pool = Pools::GetPool(spark());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool, Pools::GetPool("Sparks"));
    EXPECT_EQ(pool->CountDespawned(), 2);
    EXPECT_TRUE(pool->gameObject()->keptAcrossLoads());
    for (Transform* waiting : pool->storage()->children())
        EXPECT_EQ(waiting->gameObject()->GetComponent<PoolProbe>()->awakes, 0);  // woken on first spawn

    GameObject* root = GameObject::Find("SpawnRoot");
    // Two instances are waiting, so these two spawns and the next one need three, and the last has
    // to be newly made.
    ObjectRef<GameObject> underRoot =
        Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0), root->transform());
    ObjectRef<GameObject> atSceneRoot = Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ObjectRef<GameObject> kept = Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    // Back in storage before the scene changes, which is what lets this one survive.
    Pools::Despawn(kept.get());
    auto* probe = atSceneRoot->GetComponent<PoolProbe>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->spawns, 1);
    // The pool is kept across loads, but an object taken from it must not inherit that.
    EXPECT_FALSE(atSceneRoot->keptAcrossLoads());

    // Spawned objects belong to the scene they were put in; the pool and what waits in it stay.
    SceneManager::LoadSceneNow("Other");
    EXPECT_FALSE(underRoot);
    EXPECT_FALSE(atSceneRoot);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Pools::GetPool(spark()), pool);
    // The two objects that died with the scene were never despawned, yet the pool must stop
    // counting them.
    EXPECT_EQ(pool->CountSpawned(), 0);
    EXPECT_EQ(Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0)), kept.get());
}

TEST_F(PoolsTest, ScenePoolUnloadedWithItsObjectsLeavesSpawningWorking) {
    SceneManager::LoadSceneNow("Level");
    ObjectPool* scenePool = Pools::GetPool(probe());
    ASSERT_NE(scenePool, nullptr);
    EXPECT_FALSE(scenePool->gameObject()->keptAcrossLoads());
    // The first child of the storage is the instance the next spawn is expected to take.
    ObjectRef<GameObject> waiting = scenePool->storage()->GetChild(0)->gameObject();
    ObjectRef<GameObject> spawned = Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_EQ(spawned.get(), waiting.get());
    ObjectRef<GameObject> parked = Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    Pools::Despawn(parked.get());

    SceneManager::LoadSceneNow("Other");
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(parked);
    // The pool lived in the unloaded scene, so the lookup must forget it and not return a dangling
    // pointer.
    EXPECT_EQ(Pools::GetPool(probe()), nullptr);

    // A fresh pool is made on demand, and an instance left out of a gone pool is simply destroyed.
    GameObject* fresh = Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(Pools::GetPool(probe()), nullptr);
    Pools::Despawn(fresh);
    EXPECT_EQ(Pools::Spawn(probe(), {0, 0, 0}, Quaternion(1, 0, 0, 0)), fresh);

    SceneManager::LoadSceneNow("Level");  // brings a second pool for the same template
    EXPECT_TRUE(log().Contains("already has the pool", LogLevel::Warning));
    Frames(2);
}

// A poolable that returns its object from inside its own spawn notification.
class Bouncer : public Component, public IPoolable {
public:
    void OnSpawned() override {
        ++spawns;
        // Asks for the despawn while the spawn notifications are still going out, the case that
        // the test below builds on.
        Pools::Despawn(gameObject());
    }
    void OnDespawned() override { ++despawns; }
    int spawns = 0, despawns = 0;
};

TEST_F(PoolsTest, DespawnAskedForDuringSpawnWaitsForTheNotificationsToEnd) {
    ObjectPool* pool = Pools::CreatePool(spark(), 1, "Bouncing", false);
    ASSERT_NE(pool, nullptr);
    GameObject* waiting = pool->storage()->GetChild(0)->gameObject();
    // Added to the waiting instance before its first spawn, so that the spawn finds these extra
    // poolables on it.
    auto* bouncer = waiting->AddComponent<Bouncer>();
    GameObject* child = GameObject::Create("Child");
    auto* late = child->AddComponent<PoolProbe>();  // told after the bouncer
    child->transform()->SetParent(waiting->transform());
    GameObject* object = Pools::Spawn(spark(), {0, 0, 0}, Quaternion(1, 0, 0, 0));
    // Spawn still returns the object, although it is already back in the pool by then.
    EXPECT_EQ(object, waiting);
    EXPECT_EQ(bouncer->spawns, 1);
    EXPECT_EQ(bouncer->despawns, 1);
    // Had the despawn run at once, this probe would have been told of a despawn before its spawn,
    // or have seen itself inactive. It gets both calls, in order.
    EXPECT_EQ(late->spawns, 1);
    EXPECT_EQ(late->despawns, 1);
    EXPECT_TRUE(late->activeAtSpawn);
    EXPECT_FALSE(Pools::IsSpawned(object));
    EXPECT_EQ(object->transform()->parent(), pool->storage());
}

}  // namespace
}  // namespace engine
