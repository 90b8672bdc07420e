/*
 * Checks that the seeded generator repeats exact numbers and that integer ranges include their
 * start, exclude their end and cover everything between.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/Random.h"

namespace engine {
namespace {

// A seeded run must repeat on every platform and standard library: these are the first draws
// of seed 42, as this game has always made them.
TEST(RandomTest, ASeededSequenceStartsWithTheSameNumbersEverywhere) {
    Random::InitState(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    std::vector<int> dice;
    // All draws share one sequence, so adding, removing or reordering any of them changes the
    // expected values after it.
    for (int i = 0; i < 6; ++i) dice.push_back(Random::Range(-3, 4));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(Random::Range(1.5f, 2.5f));
    // The span of this range doesn't fit in an int, so the width must be computed in a wider or
    // unsigned type.
    const int wide = Random::Range(INT_MIN, INT_MAX);

    EXPECT_EQ(ints, (std::vector<int>{75, 63, 75, 13, 90, 9}));
    EXPECT_EQ(dice, (std::vector<int>{1, -1, -2, -1, -3, 0}));
    ASSERT_EQ(floats.size(), 3u);
    const float pinnedFloats[] = {2.18527126f, 2.13733816f, 2.32654977f};
    for (size_t i = 0; i < floats.size(); ++i) EXPECT_FLOAT_EQ(floats[i], pinnedFloats[i]) << i;
    EXPECT_EQ(wide, 1914260422);
}

TEST(RandomTest, RangesStayInsideTheirEndsAndReachEveryValue) {
    Random::InitState(7);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ++seen[value + 3];
    }
    // 2000 draws over 7 values average about 286 each, so 200 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 200);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace engine
