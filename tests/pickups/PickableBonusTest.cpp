/*
 * Checks how pick-ups hop when spawned, lie still, fly to the player and return to their pool.
 * Tests on PickupFixture use a TestPickable with a chosen reach, speed and acceleration, so steps
 * can be computed by hand. PickupPoolTest uses pooled coins and charges, whose state must be reset
 * between uses. Time advances through Frames at 60 per second, and LevelController supplies the
 * level bounds, the player and the lock on pick-ups.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "flow/TimeController.h"
#include "pickups/ChargePickableBonus.h"
#include "pickups/CoinPickableBonus.h"
#include "pickups/PickupFixture.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/Pools.h"
#include "platform/scene/SceneManager.h"

namespace {

using pickuptest::PickupFixture;
using pickuptest::TestPickable;

class PickableBonusTest : public PickupFixture {};

TEST_F(PickableBonusTest, APickUpDroppedNextToThePlayerFliesOnlyOnceItsHopIsOver) {
    // A reach of 100 at the player's own position leaves the hop as the one thing that can delay
    // the flight.
    TestPickable* pickable = MakePickable(PlayerPosition(), 100.0f);
    pickable->PlaySpawnAnimation();
    ASSERT_TRUE(pickable->IsSpawnAnimation());
    Frames(41);  // the hop lasts 0.7 s, 42 frames
    EXPECT_FALSE(pickable->IsMovingToPlayer());
    // Allows a few frames, since the flight may start on an update after the one that ends the
    // hop.
    EXPECT_TRUE(FramesUntil([&] { return pickable->IsMovingToPlayer(); }, 3));
    EXPECT_FALSE(pickable->IsSpawnAnimation());
}

TEST_F(PickableBonusTest, AHopNearTheEdgeLandsOnTheGroundNeverBeyondIt) {
    const engine::Vector3 min = LevelController::LevelSizeMin, max = LevelController::LevelSizeMax;
    std::vector<TestPickable*> pickables;
    // Landing points are scattered, so one pick-up might hop inwards and prove nothing; twenty
    // make a hop across the edge very likely.
    for (int i = 0; i < 20; ++i) {
        pickables.push_back(MakePickable({max.x - 0.5f, 0.0f, max.z - 0.5f}, 0.0f));
        pickables.back()->PlaySpawnAnimation();
    }
    // Past the 42 frames of the hop, so the positions read below are final.
    Frames(45);
    int onTheEdge = 0;
    for (TestPickable* pickable : pickables) {
        const engine::Vector3 p = pickable->transform()->position();
        EXPECT_GE(p.x, min.x);
        EXPECT_LE(p.x, max.x);
        EXPECT_LE(p.z, max.z);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // An exact comparison is right here: a landing point held back at the edge takes the bound
        // itself as its coordinate.
        onTheEdge += p.x == max.x || p.z == max.z;
    }
    // Confirms that some hops were stopped by the edge; otherwise the range checks above would say
    // little.
    EXPECT_GT(onTheEdge, 0);
}

TEST_F(PickableBonusTest, TheFlightStepIsAccelerationTimesFramePlusSpeedTimesFrameTime) {
    struct Case {
        float speed, acceleration;
    };
    // Speed alone, acceleration alone, then both, so an error in one term cannot hide behind the
    // other.
    for (const Case c : {Case{0.1f, 0.0f}, Case{0.0f, 0.01f}, Case{3.0f, 0.02f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " acceleration " << c.acceleration);
        // A reach of 0 means that only MoveToPlayer starts the flight. The distance of 15 leaves
        // room for all 31 steps: the longest case covers 0.02 * 496 + 31 * 0.05, about 11.5.
        TestPickable* pickable = MakePickable(PlayerPosition() + engine::Vector3(0.0f, 0.0f, 15.0f), 0.0f,
                                              c.speed, c.acceleration);
        engine::Vector3 last = pickable->transform()->position();
        pickable->MoveToPlayer(false);  // the first step is taken at once
        for (int frame = 1; frame <= 30; ++frame) {
            const engine::Vector3 now = pickable->transform()->position();
            // In the third case the step of frame 3 is 0.02 * 3 + 3 / 60 = 0.11.
            EXPECT_NEAR(glm::length(now - last), c.acceleration * frame + c.speed / 60.0f, 1e-4f) << frame;
            last = now;
            // The frame runs after the measurement because step 1 was already taken by the call
            // above the loop.
            Frames(1);
        }
        engine::DestroyImmediate(pickable->gameObject());
    }
}

TEST_F(PickableBonusTest, AFlightNeverOvershootsThePlayer) {
    TestPickable* pickable =
        MakePickable(PlayerPosition() + engine::Vector3(0.0f, 0.0f, 0.5f), 0.0f, 0.0f, 2.0f);
    // The first step would be 2.0 * 1 = 2 units while the player is 0.5 away, so it has to be cut
    // short to land on the player.
    pickable->MoveToPlayer(false);
    EXPECT_NEAR(glm::length(pickable->transform()->position() - PlayerPosition()), 0.0f, 1e-5f);
}

TEST_F(PickableBonusTest, APausedGameHoldsARequestedFlightAndAFlyingOne) {
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    TestPickable* pickable =
        MakePickable(PlayerPosition() + engine::Vector3(0.0f, 0.0f, 15.0f), 0.0f, 0.0f, 0.01f);
    const engine::Vector3 start = pickable->transform()->position();
    TimeController::PauseGame(popup);
    // Requested while paused: the flight must be remembered, not started and not dropped, since
    // nothing asks for it again after the release.
    pickable->MoveToPlayer(false);
    Frames(10);
    EXPECT_FALSE(pickable->IsCollecting());
    EXPECT_EQ(pickable->transform()->position(), start);

    TimeController::UnpauseGame(popup);
    Frames(1);
    EXPECT_TRUE(pickable->IsCollecting());
    const float firstStep = glm::length(pickable->transform()->position() - start);
    // The first running frame takes step 1, 0.01 * 1, so the ten paused frames did not count as
    // flight time.
    EXPECT_NEAR(firstStep, 0.01f, 1e-5f);

    TimeController::PauseGame(popup);
    const engine::Vector3 held = pickable->transform()->position();
    Frames(10);
    EXPECT_EQ(pickable->transform()->position(), held);
    TimeController::UnpauseGame(popup);
    Frames(1);
    // Step 2 is 0.01 * 2. Had the frame count gone on during the second pause, the step would be
    // about 0.12.
    EXPECT_NEAR(glm::length(pickable->transform()->position() - held), 0.02f, 1e-5f);
}

TEST_F(PickableBonusTest, TheCollectDistanceCountsHalfAlongZ) {
    struct Case {
        engine::Vector3 offset;
        bool near;
    };
    // The cases fit a reach of about 5 with z halved: 5.5 along z counts as 2.75 and is near,
    // while 5.5 along x is not. 10.5 along z counts as 5.25 and is just outside.
    const Case cases[] = {{{0.0f, 0.0f, 5.5f}, true},
                          {{5.5f, 0.0f, 0.0f}, false},
                          {{0.0f, 0.0f, 10.5f}, false},
                          {{4.9f, 0.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        TestPickable* pickable = MakePickable(PlayerPosition() + c.offset);
        EXPECT_EQ(pickable->IsDistanceToMove(), c.near) << c.offset.x << ", " << c.offset.z;
        Frames(1);
        // No call starts this flight: a resting pick-up in reach sets off by itself within one
        // frame.
        EXPECT_EQ(pickable->IsMovingToPlayer(), c.near);
        engine::DestroyImmediate(pickable->gameObject());
    }
}

TEST_F(PickableBonusTest, TouchingThePlayerCollects) {
    TestPickable* pickable =
        MakePickable(PlayerPosition() + engine::Vector3(0.0f, 0.0f, 3.0f), 5.0f, 0.0f, 0.01f);
    // The reference turns empty when the object is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    engine::ObjectRef<TestPickable> alive(pickable);
    // At 0.01 more per frame the 3 units take at most 24 steps, 0.01 * 300, so 120 frames are
    // plenty.
    ASSERT_TRUE(FramesUntil([&] { return !alive; }, 120));
}

class PickupPoolTest : public PickupFixture {
protected:
    // Measures from the current player, so after a scene change the fixture's player has to be
    // renewed first.
    CoinPickableBonus* Coin(const engine::Vector3& offset) {
        return CoinPickableBonus::SpawnCoin(PlayerPosition() + offset, 1);
    }
    // Far enough that a coin lying there stays put, as the 60-frame wait in the reuse test shows.
    const engine::Vector3 farAway{4.0f, 0.0f, 16.0f};
};

TEST_F(PickupPoolTest, ALockedPickUpStaysAndARespawnedOneMovesAgain) {
    // Close enough to be drawn in but not touching, so the flight lasts several frames and can be
    // locked midway.
    CoinPickableBonus* coin = Coin({4.5f, 0.0f, 0.0f});
    ASSERT_TRUE(FramesUntil([&] { return coin->IsMovingToPlayer(); }, 3));
    Frames(3);
    LevelController::LockAllPickables();
    EXPECT_FALSE(coin->CanMove());
    const engine::Vector3 stopped = coin->transform()->position();
    Frames(60);
    EXPECT_EQ(coin->transform()->position(), stopped);
    EXPECT_EQ(CoinPickableBonus::All().size(), 1u);

    // Returned to the pool while still locked, which is the state the next spawn has to clear.
    engine::Pools::Despawn(coin->gameObject());  // never collected
    EXPECT_TRUE(CoinPickableBonus::All().empty());

    CoinPickableBonus* again = Coin({4.5f, 0.0f, 0.0f});
    // The same object must come back, otherwise the checks below would pass on a coin that had
    // never been locked.
    EXPECT_EQ(again, coin);
    EXPECT_TRUE(again->CanMove());
    EXPECT_TRUE(FramesUntil([&] { return CoinPickableBonus::All().empty(); }, 120));
}

TEST_F(PickupPoolTest, ACollectedPickUpGoesBackToItsPoolAndComesBackFresh) {
    CoinPickableBonus* coin = Coin({0.0f, 0.0f, 2.0f});
    engine::ObjectRef<engine::GameObject> object(coin->gameObject());
    engine::ObjectPool* pool = engine::Pools::PoolOf(coin->gameObject());
    ASSERT_NE(pool, nullptr);
    // Read while the coin is out, so the + 1 after collection is that coin coming back.
    const int waiting = pool->CountDespawned();
    ASSERT_TRUE(FramesUntil([] { return CoinPickableBonus::All().empty(); }, 120));
    ASSERT_TRUE(object);  // despawned, not destroyed
    EXPECT_FALSE(engine::Pools::IsSpawned(object.get()));
    EXPECT_EQ(pool->CountDespawned(), waiting + 1);

    // The reused coin lies where it lands like a new one instead of heading for a far player.
    CoinPickableBonus* again = Coin(farAway);
    // The object collected in flight is reused, so any flight state left on it would send it
    // towards the player here.
    EXPECT_EQ(again->gameObject(), object.get());
    const engine::Vector3 start = again->transform()->position();
    Frames(60);
    EXPECT_FALSE(again->IsMovingToPlayer());
    EXPECT_EQ(again->transform()->position(), start);
}

TEST_F(PickupPoolTest, PickUpsLeftOnTheFieldGoWithTheirSceneAndThePoolsServeTheNextOne) {
    Coin(farAway);
    ChargePickableBonus::SpawnChargeWithAnimation(PlayerPosition() + farAway, 1);
    engine::SceneManager::LoadScene("Level_1_2");
    Frames(1);
    // Neither pick-up was collected, so it is the scene change that has to clear these static
    // lists.
    EXPECT_TRUE(CoinPickableBonus::All().empty());
    EXPECT_TRUE(ChargePickableBonus::SpawnedCharges().empty());
    // The old pointer belongs to the character of the unloaded scene and must be replaced before
    // Coin uses the player's position.
    player = LevelController::PlayerCharacter();
    CoinPickableBonus* coin = Coin({0.0f, 0.0f, 2.0f});
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(FramesUntil([] { return CoinPickableBonus::All().empty(); }, 120));
}

}  // namespace
