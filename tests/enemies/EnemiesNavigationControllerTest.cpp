/*
 * Checks how an enemy is given a free place to stand near a wanted point. A quiet seeker asks for
 * a point while other dummies, a walker's destination or a rock block some of the candidates
 * around it. The candidates are the point itself, then one step forward, right, back and left,
 * then the same four directions at two steps. No tree runs on these dummies, so they hold just the
 * points a test gives them.
 */
#include <gtest/gtest.h>

#include "characters/CharacterMovement.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/EnemiesNavigationController.h"
#include "flow/GameManager.h"
#include "flow/GameSettings.h"

namespace {

using engine::Vector3;

class EnemiesNavigationControllerTest : public enemiestest::EnemiesFixture {
protected:
    // Held points keep 0.4 apart: a forward step (half a unit, distorted) is free of its neighbour.
    void SetUp() override {
        EnemiesFixture::SetUp();
        Tune(*GameManager::GameSettings(), {{"_minDistanceToOccupiedPoint", 0.4f}});
    }

    // Away from the first level's rocks and from the origin, where idle enemies' first destinations lie.
    const Vector3 point{-3.5f, 0, -1.5f};

    // It stands 11.5 units up the z axis from the point, so its own position is none of the
    // candidates.
    Enemy* Seeker() { return SpawnQuiet("Dummy", {-4.5f, 0, 10}); }
    // A standing enemy that holds `at` with its own position.
    Enemy* HolderAt(const Vector3& at) { return SpawnQuiet("Dummy", at); }
};

TEST_F(EnemiesNavigationControllerTest, CandidatesAreTriedInOrderAndTheGivenPointIsTheLastResort) {
    struct Case {
        const char* name;
        std::vector<Vector3> held;
        Vector3 expected;
    };
    const Vector3 f{0, 0, 1}, r{1, 0, 0}, b{0, 0, -1}, l{-1, 0, 0};
    // Each case holds one prefix of the search order, so the expected answer is the next
    // candidate. With the point and forward held, at z -1.5 and -0.5, the answer is one step
    // right, at x -2.5.
    const std::vector<Case> cases = {
        {"nothing held", {}, point},
        {"the point held", {point}, point + f},
        {"point and forward held", {point, point + f}, point + r},
        {"the first ring held", {point, point + f, point + r, point + b, point + l}, point + f * 2.0f},
        {"all but the last held",
         {point, point + f, point + r, point + b, point + l, point + f * 2.0f, point + r * 2.0f,
          point + b * 2.0f},
         point + l * 2.0f},
        {"everything held",
         {point, point + f, point + r, point + b, point + l, point + f * 2.0f, point + r * 2.0f,
          point + b * 2.0f, point + l * 2.0f},
         point},
    };
    for (const Case& c : cases) {
        Enemy* seeker = Seeker();
        std::vector<engine::GameObject*> holders;
        for (const Vector3& at : c.held) holders.push_back(HolderAt(at)->gameObject());
        const Vector3 got = EnemiesNavigationController::GetClosestNotOccupiedPoint(seeker, point, 0, 1.0f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.name;
        // The cases share one scene, so holders left standing would block candidates of the next
        // case.
        for (engine::GameObject* holder : holders) engine::DestroyImmediate(holder);
        engine::DestroyImmediate(seeker->gameObject());
    }
}

TEST_F(EnemiesNavigationControllerTest, AnotherEnemysDestinationsHoldAPointButItsOwnDoNot) {
    Enemy* seeker = Seeker();
    Enemy* walker = SpawnQuiet("Dummy", {4, 0, 10});
    Frames(1);
    walker->GetCharacterMovement()->NextDestination(point);
    EXPECT_TRUE(EnemiesNavigationController::IsPointOccupied(seeker, point));
    EXPECT_FALSE(EnemiesNavigationController::IsPointOccupied(walker, point)) << "its own points";
    const Vector3 got = EnemiesNavigationController::GetClosestNotOccupiedPoint(seeker, point, 0, 1.0f);
    EXPECT_NEAR(got.z, point.z + 1.0f, 1e-4f) << "one unit forward";
}

TEST_F(EnemiesNavigationControllerTest, ARockOverThePointAndForwardLeavesTheRightCandidate) {
    Rock(point + Vector3(0, 0.5f, 0.5f), {1.0f, 1.0f, 2.2f});  // covers z -2.6 .. -0.4, x -0.5 .. 0.5
    EXPECT_TRUE(EnemiesNavigationController::IsPointContainsObstacle(point));
    EXPECT_FALSE(EnemiesNavigationController::IsPointContainsObstacle(point + Vector3(1, 0, 0)));
    // The right candidate lies at x -2.5, half a unit beyond the rock's edge at x -3, so it is the
    // first one in the order that is clear.
    const Vector3 got = EnemiesNavigationController::GetClosestNotOccupiedPoint(Seeker(), point, 0, 1.0f);
    EXPECT_NEAR(got.x, point.x + 1.0f, 1e-4f);
    EXPECT_NEAR(got.z, point.z, 1e-4f);
}

}  // namespace
