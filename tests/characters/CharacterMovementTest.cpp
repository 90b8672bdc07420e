/*
 * Drives CharacterMovement frame by frame through a small arena and checks path requests,
 * waypoints, blocking layers, position history and turning. A second group checks that LevelGround
 * sizes, places and scans the three graphs those paths are searched on. PathMove and Move advance
 * a character by one frame's worth, so the loops pair each call with Frames(1). Blocking is
 * switched for a whole layer, not for one character, so walkers on the same layer affect each
 * other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "characters/CharacterMovement.h"
#include "characters/Enemy.h"
#include "enemies/EnemyAIDummy.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/PathService.h"
#include "platform/navigation/Seeker.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "util/DVector3.h"
#include "world/LevelGround.h"

namespace {

using engine::Vector3;
using MovingType = CharacterData::MovingType;

// The arena: a 20 x 20 ground with its three graphs; blocks on the obstacle, spikes and water
// layers across lanes at z = -6, 0 and 6 (x 2..3); a pillar at x -7..-5, z -1..1.
class CharacterMovementTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("characters"); }

    // LevelGround does its work in the first frames after the load, hence Frames(2) before the
    // check. A fatal failure here keeps the test body from running on graphs that are not ready.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneManager::LoadSceneNow("Arena");
        Frames(2);
        ASSERT_TRUE(engine::FindObjectOfType<LevelGround>()->Initialized());
    }

    // The capsule is 1.2 high and centred at y = 0.6, so its lower end sits at the object's own
    // position. MakeWalker also sets the Walk type, which changes what blocks the whole layer, so
    // a test wanting another type must set it after its last MakeWalker call.
    static CharacterMovement* MakeWalker(const Vector3& at, const char* layer = "Enemy") {
        engine::GameObject* object = engine::GameObject::Create("Walker");
        object->SetLayer(engine::LayerMask::NameToLayer(layer));
        object->transform()->SetPosition(at);
        auto* controller = object->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.2f);
        controller->SetCenter({0.0f, 0.6f, 0.0f});
        object->AddComponent<engine::Seeker>();
        auto* movement = object->AddComponent<CharacterMovement>();
        movement->SetMovingType(MovingType::Walk);
        return movement;
    }

    static Vector3 PositionOf(const CharacterMovement* movement) { return movement->transform()->position(); }
};

TEST_F(CharacterMovementTest, RequestsAreThrottledAndTheLatestTargetIsRetried) {
    CharacterMovement* walker = MakeWalker({-8, 0, -8});
    auto* seeker = walker->GetComponent<engine::Seeker>();
    std::vector<std::shared_ptr<engine::Path>> requests;  // kept, so no address is reused
    int movedWhileTooFar = 0, moved = 0, stood = 0;
    Vector3 target{-8, 0, -6};
    for (int frame = 0; frame < 60; ++frame) {
        target.x += 0.2f;  // 1.8 per throttle period: farther than a path may lag behind
        const Vector3 before = PositionOf(walker);
        // Position and lag are both taken before PathMove, so the movement is judged against the
        // state the call started from.
        const bool tooFar =
            DVector3::Distance(target, walker->Destination()) > CharacterMovement::MinDistanceToNewPoint;
        walker->PathMove(3.0f, 720.0f, target);
        // A full step is 3.0 / 60 = 0.05, far above this tolerance, so only rounding noise counts
        // as standing.
        const bool didMove = engine::Vec3::Distance(before, PositionOf(walker)) > 1e-4f;
        if (didMove && tooFar) ++movedWhileTooFar;
        (didMove ? moved : stood)++;
        // A new request is recognised by a new path object; frames in which the seeker has no path
        // yet are skipped.
        if (seeker->GetCurrentPath() && (requests.empty() || requests.back() != seeker->GetCurrentPath()))
            requests.push_back(seeker->GetCurrentPath());
        Frames(1);
    }
    // One second: one request every 0.15 s.
    EXPECT_GE(requests.size(), 6u);
    EXPECT_LE(requests.size(), 7u);
    EXPECT_EQ(movedWhileTooFar, 0);
    // Both counts must be above zero, or the check on movedWhileTooFar could pass without the
    // walker ever having moved or waited.
    EXPECT_GT(moved, 0);
    EXPECT_GT(stood, 0);

    // Two asks in a row and then none: the second is kept and the timer asks for it.
    const Vector3 last{-2, 0, 2};
    walker->PathSetDestination({-4, 0, 2});
    walker->PathSetDestination(last);
    EXPECT_EQ(walker->NextDestination(), last);
    // 20 frames are 0.33 s, more than two throttle periods, so the timer has had time to send the
    // kept target without another call.
    Frames(20);
    EXPECT_NE(requests.back(), seeker->GetCurrentPath());
    EXPECT_EQ(walker->Destination(), last);
}

TEST_F(CharacterMovementTest, AFailedPathKeepsTheOldOneAndTheCharacterStands) {
    CharacterMovement* walker = MakeWalker({-8, 0, -8});
    const Vector3 reachable{-8, 0, -4};
    walker->PathMove(3.0f, 720.0f, reachable);
    Frames(2);
    const engine::Path* kept = walker->CurrentPath();
    ASSERT_NE(kept, nullptr);

    // Far outside the 20 x 20 ground, so no path can lead there.
    const Vector3 offTheGraph{40, 0, 0};
    // Half a second covers several throttle periods, so the unreachable target is really requested
    // and not just held back.
    for (int i = 0; i < 30; ++i) {
        walker->PathMove(3.0f, 720.0f, offTheGraph);
        Frames(1);
    }
    // Destination moves on to the failed target while CurrentPath stays the old one. The walker
    // must not go on along that old path, which the unchanged position below confirms.
    EXPECT_EQ(walker->Destination(), offTheGraph);
    EXPECT_EQ(walker->CurrentPath(), kept);
    const Vector3 standing = PositionOf(walker);
    walker->PathMove(3.0f, 720.0f, offTheGraph);
    EXPECT_EQ(PositionOf(walker), standing);
}

// The paths are handed straight to OnPathCalculated, so the waypoints are exact and no search is
// involved. No frame runs either: the walker stays at the origin and each waypoint's distance can
// be read from its x.
TEST_F(CharacterMovementTest, ANewPathSkipsNearWaypointsButNeverTheLast) {
    CharacterMovement* walker = MakeWalker({0, 0, 0});
    struct Case {
        std::vector<Vector3> points;
        int expected;
    };
    // In the first case the points at 0.3 and 0.45 are skipped and the one at 2 is taken. In the
    // second all are near, so the last, index 2, is kept. In the third, 0.6 is already far enough.
    // In the last, the point at -0.55 is passed over because it lies behind, and the next one is
    // taken at 0.45, a distance the first case skips.
    const Case cases[] = {
        {{{0, 0, 0}, {0.3f, 0, 0}, {0.45f, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 3},
        {{{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}}, 2},
        {{{0, 0, 0}, {0.6f, 0, 0}, {1, 0, 0}}, 1},
        // The start node lies behind: the character has crossed into the next cell meanwhile.
        {{{-0.1f, 0, 0}, {-0.55f, 0, 0}, {0.45f, 0, 0}, {1.45f, 0, 0}}, 2},
    };
    for (const Case& c : cases) {
        auto path = std::make_shared<engine::Path>();
        path->vectorPath = c.points;
        walker->OnPathCalculated(c.points.back(), *path);
        EXPECT_EQ(walker->CurrentWaypoint(), c.expected);
        // Even the second path, which lies wholly within 0.4 of the walker, does not count as
        // reached just by being assigned.
        EXPECT_FALSE(walker->DestinationReached());
    }
}

TEST_F(CharacterMovementTest, AWalkerGoesAroundThePillarAndReachesItsTarget) {
    CharacterMovement* walker = MakeWalker({-6, 0, -4});
    int reached = 0;
    walker->OnDestinationReached.Subscribe([&] { ++reached; });
    // The straight line from z = -4 to z = 4 at x = -6 runs through the middle of the pillar, so
    // arriving without entering it needs a real detour.
    const Vector3 target{-6, 0, 4};
    bool enteredPillar = false;
    // 400 frames at speed 3 allow about 20 units of travel for a straight distance of 8, which
    // leaves room for the detour and still ends the loop if the walker gets stuck.
    for (int i = 0; i < 400 && !walker->DestinationReached(); ++i) {
        walker->PathMove(3.0f, 720.0f, target);
        const Vector3 p = PositionOf(walker);
        enteredPillar |= p.x > -7.0f && p.x < -5.0f && p.z > -1.0f && p.z < 1.0f;
        Frames(1);
    }
    EXPECT_TRUE(walker->DestinationReached());
    // The event must fire once on arrival, not once for every frame spent at the target.
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(enteredPillar);
    EXPECT_LT(engine::Vec3::Distance(PositionOf(walker), target), 0.25f);
}

TEST_F(CharacterMovementTest, MovingTypesDecideWhichLayersBlock) {
    struct Case {
        MovingType type;
        float laneZ;
        bool passes;
    };
    // The lanes at -6, 0 and 6 hold the obstacle, spikes and water blocks. Walk is stopped by all
    // three, Soar only by the obstacle, and Free by none.
    const Case cases[] = {
        {MovingType::Walk, -6, false}, {MovingType::Walk, 0, false}, {MovingType::Walk, 6, false},
        {MovingType::Soar, -6, false}, {MovingType::Soar, 0, true},  {MovingType::Soar, 6, true},
        {MovingType::Free, -6, true},  {MovingType::Free, 0, true},  {MovingType::Free, 6, true},
    };
    for (const Case& c : cases) {
        CharacterMovement* walker = MakeWalker({0, 0, c.laneZ});
        walker->SetMovingType(c.type);
        // 90 frames at speed 3 cover 4.5 units, enough to clear a block that ends at x = 3 when
        // nothing stops the walker.
        for (int i = 0; i < 90; ++i) {
            walker->Move({1, 0, 0}, 3.0f);
            Frames(1);
        }
        const float x = PositionOf(walker).x;
        // 3.4 is the far face of the block at 3 plus the radius 0.4, so the whole body has to be
        // past it.
        EXPECT_EQ(x > 3.4f, c.passes) << static_cast<int>(c.type) << " lane " << c.laneZ << " x " << x;
        // Rules out a walker caught inside the block: it either got through or stopped before the
        // near face at x = 2.
        EXPECT_TRUE(x > 3.4f || x < 2.0f);
        // Later cases use the same lanes again, so a walker left standing there could get in the
        // way of the next one.
        engine::DestroyImmediate(walker->gameObject());
    }
}

TEST_F(CharacterMovementTest, TheCollisionSwitchIsSharedByTheLayer) {
    CharacterMovement* soarer = MakeWalker({0, 0, 0});
    CharacterMovement* other = MakeWalker({0, 0, 6});
    // Set after both walkers exist, because MakeWalker puts the layer back to Walk.
    soarer->SetMovingType(MovingType::Soar);
    for (int i = 0; i < 90; ++i) {
        other->Move({1, 0, 0}, 3.0f);
        Frames(1);
    }
    EXPECT_GT(PositionOf(other).x, 3.4f);  // over the water, though it never changed its own type
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(enemy, engine::LayerMask::NameToLayer("Obstacle")));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(enemy, engine::LayerMask::NameToLayer("Spikes")));
}

TEST_F(CharacterMovementTest, MovingTypesPickTheirGraphAndAreAnnounced) {
    CharacterMovement* walker = MakeWalker({0, 0, -9});
    auto* seeker = walker->GetComponent<engine::Seeker>();
    std::vector<MovingType> announced;
    // Subscribed after MakeWalker, so the Walk type set there is not in the list.
    walker->OnMovingTypeChanged.Subscribe([&](MovingType type) { announced.push_back(type); });
    engine::PathService& service = engine::PathService::Instance();

    walker->SetMovingType(MovingType::Soar);
    EXPECT_EQ(seeker->graphMask(), service.GraphMask("SoarGraph"));
    // Setting the type already in force is announced again, which is why Soar appears twice in the
    // expected list.
    walker->SetMovingType(MovingType::Soar);
    // The switch leads from Soar to Walk and from Walk to Free; it does not go back to Soar.
    walker->SwitchCanPassObstacles();
    EXPECT_EQ(walker->CurrentMovingType(), MovingType::Walk);
    EXPECT_EQ(seeker->graphMask(), service.GraphMask("GroundGraph"));
    walker->SwitchCanPassObstacles();
    EXPECT_EQ(walker->CurrentMovingType(), MovingType::Free);
    EXPECT_EQ(seeker->graphMask(), service.GraphMask("FreeGraph"));
    EXPECT_EQ(announced, (std::vector<MovingType>{MovingType::Soar, MovingType::Soar, MovingType::Walk,
                                                  MovingType::Free}));

    // 7 is not one of the types: the call logs an error, keeps Free and announces nothing, so the
    // count stays at four.
    walker->SetMovingType(static_cast<MovingType>(7));
    EXPECT_TRUE(log().Contains("Walker unable to set moving type: 7", engine::LogLevel::Error));
    EXPECT_EQ(walker->CurrentMovingType(), MovingType::Free);
    EXPECT_EQ(announced.size(), 4u);
}

TEST_F(CharacterMovementTest, TheHistoryHoldsFortyNinePositionsAndLooksBack) {
    CharacterMovement* walker = MakeWalker({-9, 0, -9});
    // x grows by 0.01 each frame, so every stored position is distinct and its age can be read
    // from x. Ten seconds are more than the history holds, so the oldest entries have been dropped
    // by the end.
    for (int frame = 0; frame < 600; ++frame) {
        walker->transform()->SetPosition({-9.0f + frame * 0.01f, 0, -9});
        Frames(1);
    }
    ASSERT_EQ(walker->PositionCount(), 49);
    const Vector3 newest = walker->PositionAt(48);
    EXPECT_EQ(walker->GetPositionBackInTime(0.0f), newest);
    EXPECT_EQ(walker->GetPositionBackInTime(0.05f), newest);
    // Index 48 is the newest entry. Looking back 0.05 s stays on it, while 0.25 s lands two
    // entries earlier.
    EXPECT_EQ(walker->GetPositionBackInTime(0.25f), walker->PositionAt(46));
    // A time beyond what is stored gives the oldest entry, not an error.
    EXPECT_EQ(walker->GetPositionBackInTime(100.0f), walker->PositionAt(0));
    for (int i = 1; i < 49; ++i) EXPECT_GT(walker->PositionAt(i).x, walker->PositionAt(i - 1).x) << i;

    CharacterMovement* fresh = MakeWalker({5, 0, -9});
    // No frame has run since this walker was made, so it answers with its current position.
    EXPECT_EQ(fresh->GetPositionBackInTime(1.0f), Vector3(5, 0, -9));
}

TEST_F(CharacterMovementTest, TurningIsLimitedAndKeepsOnlyTheHeading) {
    CharacterMovement* walker = MakeWalker({0, 0, -9});
    walker->TurnToDirection({1, 0, 0}, 90.0f);  // a frame of 1/60 s: 1.5 degrees
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 1.5f, 0.01f);
    walker->TurnToDirection({1, 1, 0}, 90.0f);  // upwards too: only the heading is kept
    const Vector3 euler = walker->transform()->eulerAngles();
    // No frame passes between the two calls, yet the second turns further: the limit applies to
    // each call.
    EXPECT_GT(euler.y, 1.5f);
    EXPECT_NEAR(euler.x, 0.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    // Takes back only the latest turn, returning to the 1.5 degrees left by the first.
    walker->CancelTurning();
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 1.5f, 0.01f);
}

class LevelGroundTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("characters"); }
};

TEST_F(LevelGroundTest, GraphsAreSizedByRoundingHalvesToEvenPlacedOnTheGroundAndScanned) {
    struct Case {
        const char* scene;
        int width, depth;
        Vector3 center;
        float yaw;
    };
    // Rounding halves to even sends 20.5 to 20 but 21.5 to 22. Two scenes are needed because
    // always rounding up would differ only on the first kind and always rounding down only on the
    // second. The odd scene also has its ground moved and turned by 90 degrees.
    const Case cases[] = {{"HalfGround", 20, 30, {0, 0, 0}, 0}, {"HalfGroundOdd", 22, 30, {1, 0, 2}, 90}};
    for (const Case& c : cases) {
        engine::SceneManager::LoadSceneNow(c.scene);
        auto* ground = engine::FindObjectOfType<LevelGround>();
        int initialized = 0;
        // The subscription has to come before the first frame, as LevelGround raises the event
        // within the two frames below.
        ground->OnInitialized.Subscribe([&] { ++initialized; });
        Frames(2);
        EXPECT_EQ(initialized, 1) << c.scene;
        for (const char* name : {"GroundGraph", "SoarGraph", "FreeGraph"}) {
            engine::GridGraph* graph = engine::PathService::Instance().FindGraph(name);
            ASSERT_NE(graph, nullptr) << c.scene << " " << name;
            EXPECT_EQ(graph->width(), c.width) << c.scene << " " << name;
            EXPECT_EQ(graph->depth(), c.depth) << c.scene << " " << name;
            EXPECT_NEAR(engine::Vec3::Distance(graph->center(), c.center), 0.0f, 1e-4f) << c.scene;
            EXPECT_NEAR(graph->rotation().y, c.yaw, 1e-3f) << c.scene;
            EXPECT_TRUE(graph->scanned()) << c.scene << " " << name;
        }
    }
}

TEST_F(LevelGroundTest, TheArenaGraphsSeeTheirOwnLayersAndCharactersTakeTheirGraphAfterTheScan) {
    engine::SceneManager::LoadSceneNow("Arena");
    // A character made with the scene, before the scan.
    engine::GameObject* object = engine::GameObject::Create("Early");
    object->AddComponent<engine::CharacterController>();
    object->AddComponent<engine::Seeker>();
    auto* movement = object->AddComponent<CharacterMovement>();
    auto* early = object->AddComponent<EnemyAIDummy>();
    auto data = std::make_unique<CharacterData>();
    data->_moveType = MovingType::Soar;
    early->CharacterDataInstance(std::move(data));
    std::vector<bool> scannedAtChange;
    // Records whether the graph was scanned at the moment of each announcement, so the list shows
    // both how often the type was applied and when.
    movement->OnMovingTypeChanged.Subscribe([&](MovingType) {
        scannedAtChange.push_back(engine::PathService::Instance().FindGraph("SoarGraph")->scanned());
    });
    Frames(2);
    // Once before its first frame, once more after the scan.
    EXPECT_EQ(scannedAtChange, (std::vector<bool>{false, true}));
    EXPECT_EQ(movement->CurrentMovingType(), MovingType::Soar);

    struct Case {
        const char* graph;
        bool obstacleFree, spikesFree, waterFree;
    };
    const Case cases[] = {{"GroundGraph", false, false, false},
                          {"SoarGraph", false, true, true},
                          {"FreeGraph", true, true, true}};
    engine::PathService& service = engine::PathService::Instance();
    for (const Case& c : cases) {
        engine::GridGraph* graph = service.FindGraph(c.graph);
        // The nearest node is dereferenced without a check, so the points asked about must lie on
        // the graph.
        auto walkableAt = [&](float x, float z) { return graph->IsWalkable(*graph->GetNearest({x, 0, z})); };
        // x = 2.5 is the middle of the blocks, which span 2 to 3.
        EXPECT_EQ(walkableAt(2.5f, -6), c.obstacleFree) << c.graph;
        EXPECT_EQ(walkableAt(2.5f, 0), c.spikesFree) << c.graph;
        EXPECT_EQ(walkableAt(2.5f, 6), c.waterFree) << c.graph;
        // Open ground in front of the blocks: shows that a false above comes from the block and
        // not from a graph that is unwalkable throughout.
        EXPECT_TRUE(walkableAt(0.5f, 0)) << c.graph;
    }
}

}  // namespace
