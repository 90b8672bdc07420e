/*
 * Plays whole fights between one kind of enemy and an idle player, with the enemy's own behavior
 * tree running. Run advances the game and collects samples from the state dump, and each test then
 * looks for the mark of its kind in them: falling back after a bite, keeping range, standing still
 * or passing through a wall. SetPlayerFound is called up front where a test should start with the
 * hunt and not with the search. Damage is judged by comparing the player's health before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyAIBat.h"
#include "enemies/EnemyAIBatSmall.h"
#include "platform/core/Time.h"
#include "util/DVector3.h"

namespace {

using engine::Vector3;

// One sample of a run, read from the state dump every quarter second.
struct Sample {
    float time;
    float distance;
    int playerHealth;
    std::string movingType;
    Vector3 position;
};

// Runs the named enemy's play for `seconds` against the idle player and prints the dumps' story.
class EnemyKindsPlayTest : public enemiestest::EnemiesFixture {
protected:
    std::vector<Sample> Run(Enemy* enemy, float seconds) {
        std::vector<Sample> samples;
        // The name is copied before any frame runs, because the enemy may die and be destroyed
        // during the run. Samples then simply stop, and the result can be empty if it was gone
        // from the start.
        const std::string name = enemy->gameObject()->name();
        const int frames = static_cast<int>(seconds * 60.0f);
        // Both ends are included, so a run lasts 15 frames longer than asked: 6 s is 360 frames,
        // which gives 25 samples and plays 375 frames.
        for (int frame = 0; frame <= frames; frame += 15) {
            const auto dump = Dump();
            for (const auto& e : dump["enemies"]) {
                if (e["name"] != name) continue;
                const Vector3 at(e["position"][0], e["position"][1], e["position"][2]);
                // DVector3::Distance is the game's own measure and not the plain vector length, so
                // the distance limits in the tests below are in that measure.
                samples.push_back(
                    {engine::Time::time, DVector3::Distance(at, player->transform()->position()),
                     dump["player"]["health"].get<int>(), e["movingType"].get<std::string>(), at});
                std::cout << name << " t=" << samples.back().time << " d=" << samples.back().distance << " "
                          << samples.back().movingType << " player=" << samples.back().playerHealth << "\n";
            }
            Frames(15);
        }
        return samples;
    }

    // Needs at least one sample, since the smallest element of an empty vector cannot be read.
    static float MinDistance(const std::vector<Sample>& s) {
        return std::min_element(s.begin(), s.end(), [](auto& a, auto& b) { return a.distance < b.distance; })
            ->distance;
    }
};

TEST_F(EnemyKindsPlayTest, ABatRushesFlyingBitesComesDownAndFallsBack) {
    auto* bat = Spawn<EnemyAIBat>("Bat", {0, 0, -2});
    ASSERT_NE(bat, nullptr);
    bat->SetPlayerFound();
    float highestModel = 0.0f;
    bool flew = false;
    const int health = PlayerHealth();
    std::vector<Sample> samples;
    // The run is cut into slices so that the model's height and moving type can be read between
    // them. A slice of 0.25 s samples at frames 0 and 15 and plays 30 frames, so 24 slices play
    // 720.
    for (int i = 0; i < 6 * 4; ++i) {
        auto part = Run(bat, 0.25f);
        samples.insert(samples.end(), part.begin(), part.end());
        highestModel = std::max(highestModel, bat->ModelTransform()->localPosition().y);
        flew = flew || bat->MovingType() == CharacterData::MovingType::Free;
    }
    EXPECT_TRUE(flew) << "it rushes in free, over obstacles";
    EXPECT_GT(highestModel, 0.5f) << "its model rose while it flew";
    const float closest = MinDistance(samples);
    EXPECT_LT(closest, 1.6f) << "it came within biting reach";
    EXPECT_LT(PlayerHealth(), health) << "its bites hurt";
    const auto bitten =
        std::find_if(samples.begin(), samples.end(), [&](auto& s) { return s.playerHealth < health; });
    // The iterator is read below, so the test has to stop here if no bite ever landed.
    ASSERT_NE(bitten, samples.end());
    // Only samples from the first bite on are searched, so the distance of the approach cannot
    // pass for a retreat.
    EXPECT_TRUE(std::any_of(bitten, samples.end(), [&](auto& s) {
        return s.distance > bitten->distance + 0.8f;
    })) << "it fell back after a bite";
}

TEST_F(EnemyKindsPlayTest, ASplittingBatReleasesTwoSmallBatsThatHuntAtOnce) {
    auto* bat = Spawn<EnemyAIBat>("Bat", {0, 0, -3});
    Frames(2);
    const Vector3 at = bat->transform()->position();
    bat->TakeDamage(player, 10000, {0, 0, 1}, false);
    // The small bats are looked up with no frame in between, so they must be released within
    // TakeDamage itself and already know the player.
    const auto smalls = engine::FindObjectsOfType<EnemyAIBatSmall>();
    ASSERT_EQ(smalls.size(), 2u);
    for (EnemyAIBatSmall* small : smalls) {
        const Vector3 offset = small->transform()->position() - at;
        EXPECT_LE(std::hypot(offset.x, offset.z), 1.0f);
        EXPECT_TRUE(small->IsPlayerFound());
    }
    const int health = PlayerHealth();
    // The whole scene advances, so both small bats can bite, though the samples are taken by the
    // name of the first.
    Run(smalls[0], 5.0f);
    EXPECT_LT(PlayerHealth(), health) << "the small bats bite";
}

TEST_F(EnemyKindsPlayTest, AnArcherBacksOffWhenCrowdedAndShootsFromRange) {
    Enemy* archer = Spawn("Skeleton Archer", {0.5f, 0, -6.5f});  // inside its safe distance
    archer->SetPlayerFound();
    const int health = PlayerHealth();
    const auto samples = Run(archer, 6.0f);
    ASSERT_FALSE(samples.empty());
    // The first sample is taken before any frame of the run, so it holds the starting distance.
    EXPECT_GT(samples.back().distance, samples.front().distance + 1.0f) << "it moved away";
    EXPECT_LT(PlayerHealth(), health) << "its arrows hit";
}

TEST_F(EnemyKindsPlayTest, ACactusStandsAndShoots) {
    Enemy* cactus = Spawn("Cactus", {0, 0, -2});
    cactus->SetPlayerFound();
    const int health = PlayerHealth();
    const auto samples = Run(cactus, 5.0f);
    for (const Sample& s : samples) EXPECT_NEAR(s.distance, samples.front().distance, 0.05f) << s.time;
    EXPECT_LT(PlayerHealth(), health) << "its needles hit";
}

TEST_F(EnemyKindsPlayTest, AGhostDriftsThroughAnObstacleAndHurtsByTouch) {
    // The rock spans z -6 to -5 and x -3 to 3, right across the straight line from the ghost at z
    // -2 to the player at z -9.
    Rock({0, 1, -5.5f}, {6, 2, 1});  // between it and the player
    Enemy* ghost = Spawn("Ghost", {0, 0, -2});
    ghost->SetPlayerFound();
    const int health = PlayerHealth();
    const auto samples = Run(ghost, 6.0f);
    EXPECT_LT(MinDistance(samples), 1.0f) << "it reached the player straight through the wall";
    EXPECT_LT(PlayerHealth(), health) << "its touch hurts";
}

TEST_F(EnemyKindsPlayTest, ADummyStandsAndHurtsNobodyFromAfar) {
    Enemy* dummy = Spawn("Dummy", {0, 0, -4});
    dummy->SetPlayerFound();
    const int health = PlayerHealth();
    const auto samples = Run(dummy, 3.0f);
    EXPECT_NEAR(samples.back().distance, samples.front().distance, 0.01f);
    EXPECT_EQ(PlayerHealth(), health);
}

}  // namespace
