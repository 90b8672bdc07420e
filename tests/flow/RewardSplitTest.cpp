/*
 * Checks how LevelController::SplitRewards shares a level's coins, experience, charge and health
 * recovery among its enemies. The call takes the level, the number of enemies already placed and
 * the enemy count of each zone, and returns one list of parameter sets per zone. Levels are built
 * in memory by MakeLevel, and All flattens the zones where the spread over all enemies matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "flow/Level.h"
#include "flow/LevelController.h"
#include "support/EngineFixture.h"

namespace {

using Split = std::vector<std::vector<EnemyLevelBasedParameters>>;

class RewardSplitTest : public engine::testing::EngineFixture {
protected:
    static Level MakeLevel(int coins, int xp, int charge, float recovery, float multiplier) {
        Level level;
        level.SetCoinsValue(coins);
        level.SetExperienceValue(xp);
        level.SetChargeValue(charge);
        level.SetHealthRecovery(recovery);
        level.SetEnemyMaxHealthMultiplier(multiplier);
        return level;
    }
    // Zone order is kept, so a given index means the same enemy slot in each round of the random
    // test.
    static std::vector<EnemyLevelBasedParameters> All(const Split& split) {
        std::vector<EnemyLevelBasedParameters> all;
        for (const auto& zone : split) all.insert(all.end(), zone.begin(), zone.end());
        return all;
    }
};

// With N = 3, integer division gives 10 / 3 = 3, 11 / 3 = 3 and 4 / 3 = 1. The leftover coin, two
// experience points and one charge go to nobody. The health multiplier is passed on undivided.
TEST_F(RewardSplitTest, OneZoneOfThreeDropsTheRemainder) {
    Split split = LevelController::SplitRewards(MakeLevel(10, 11, 4, 0.3f, 2.5f), 0, {3});
    ASSERT_EQ(split.size(), 1u);
    ASSERT_EQ(split[0].size(), 3u);
    for (const auto& set : split[0]) {
        EXPECT_EQ(set.coins, 3);
        EXPECT_EQ(set.xp, 3);
        EXPECT_EQ(set.charge, 1);
        EXPECT_FLOAT_EQ(set.maxHealthMultiplier, 2.5f);
    }
}

TEST_F(RewardSplitTest, ThreeZonesOfOneGiveTheLastSetTheRemainders) {
    Split split = LevelController::SplitRewards(MakeLevel(10, 11, 4, 0.3f, 1.0f), 0, {1, 1, 1});
    ASSERT_EQ(split.size(), 3u);
    // The first zone takes the last set made, which carries the remainders.
    EXPECT_EQ(split[0][0].coins, 4);
    // The remainder is added to the plain share: 3 + 1 = 4 coins, 3 + 2 = 5 experience and 1 + 1 =
    // 2 charge.
    EXPECT_EQ(split[0][0].xp, 5);
    EXPECT_EQ(split[0][0].charge, 2);
    for (int zone : {1, 2}) {
        EXPECT_EQ(split[zone][0].coins, 3);
        EXPECT_EQ(split[zone][0].xp, 3);
        EXPECT_EQ(split[zone][0].charge, 1);
    }
}

TEST_F(RewardSplitTest, PlacedEnemiesCountButReceiveNothing) {
    // Two placed and one zone of one: N = 3 but only one zone, so no remainders.
    Split split = LevelController::SplitRewards(MakeLevel(10, 0, 0, 0.3f, 1.0f), 2, {1});
    // The result covers zones only, so the placed enemies raise the divisor to 3 but have no entry
    // here.
    ASSERT_EQ(split.size(), 1u);
    ASSERT_EQ(split[0].size(), 1u);
    EXPECT_EQ(split[0][0].coins, 3);
    // The placed ones also take heart shares: all three get one, so the zone's enemy gets a third.
    EXPECT_FLOAT_EQ(split[0][0].recoveryHealthPart, 0.1f);
}

TEST_F(RewardSplitTest, HeartSharesGoToAtMostThreeRandomEnemies) {
    // Counts the sets whose heart part equals the share within a small tolerance, since the shares
    // come from float division. A share of 0 counts the enemies that got none.
    auto hearts = [](const std::vector<EnemyLevelBasedParameters>& sets, float share) {
        return std::count_if(sets.begin(), sets.end(), [share](const auto& s) {
            return std::abs(s.recoveryHealthPart - share) < 1e-6f;
        });
    };
    // With fewer than three enemies the recovery is split by their number: 0.3 / 2 = 0.15 each.
    auto two = All(LevelController::SplitRewards(MakeLevel(0, 0, 0, 0.3f, 1.0f), 0, {2}));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(hearts(two, 0.15f), 2);

    // Counts, per enemy slot, the rounds in which it got a heart. A fixed choice would leave only
    // three slots above zero. With an even choice a slot misses all 30 rounds with a chance of
    // 0.7^30, about 1 in 44,000, so asking for 8 of 10 leaves ample room.
    std::vector<int> timesChosen(10, 0);
    for (int round = 0; round < 30; ++round) {
        auto ten = All(LevelController::SplitRewards(MakeLevel(0, 0, 0, 0.3f, 1.0f), 0, {4, 6}));
        ASSERT_EQ(ten.size(), 10u);
        // Three enemies share the recovery at 0.3 / 3 = 0.1 each, whatever the total, and the
        // other seven get exactly nothing.
        EXPECT_EQ(hearts(ten, 0.1f), 3);
        EXPECT_EQ(hearts(ten, 0.0f), 7);
        for (size_t i = 0; i < ten.size(); ++i) timesChosen[i] += ten[i].recoveryHealthPart > 0.0f;
    }
    // Random choice: over the rounds, hearts land on many different enemies.
    EXPECT_GE(std::count_if(timesChosen.begin(), timesChosen.end(), [](int n) { return n > 0; }), 8);
}

}  // namespace
