/*
 * Tests the random helpers and a few list and vector helpers. Shuffle draws from a generator
 * reached through Extensions::rng(), so its tests can compare generator states and expect the same
 * order again after a restart. Randomness is checked by properties that hold for every draw, or by
 * results over many rounds with a wide margin. The ListHelpersTest cases run without the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "support/EngineFixture.h"
#include "util/Extensions.h"
#include "util/Utils.h"

namespace {

class RandomPicksTest : public engine::testing::EngineFixture {};

TEST_F(RandomPicksTest, GetRandomItemsClampsTheCountAndPicksDistinctElements) {
    const std::vector<int> two{7, 9};
    // A count above the list size is cut to it, 3 to 2 here, and zero or less gives an empty
    // result.
    auto both = Utils::GetRandomItems(two, 3);
    ASSERT_EQ(both.size(), 2u);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, two);
    EXPECT_TRUE(Utils::GetRandomItems(two, 0).empty());
    EXPECT_TRUE(Utils::GetRandomItems(two, -4).empty());

    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool orderChanged = false;
    for (int round = 0; round < 20; ++round) {
        auto picked = Utils::GetRandomItems(ten, 4);
        ASSERT_EQ(picked.size(), 4u);
        std::vector<int> sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        // Once sorted, equal picks would be neighbours, so finding no adjacent pair proves them
        // distinct.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        if (!std::is_sorted(picked.begin(), picked.end())) orderChanged = true;
    }
    EXPECT_TRUE(orderChanged);  // the picks come in random order, not list order
}

TEST_F(RandomPicksTest, ShuffleOfOneElementDrawsNothing) {
    std::vector<int> one{42};
    // auto copies the generator, so this is a snapshot of its state; a draw inside Shuffle would
    // make the comparison below fail.
    auto before = Hollowmere::Extensions::rng();
    Hollowmere::Extensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(before == Hollowmere::Extensions::rng());
}

TEST_F(RandomPicksTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    std::map<std::vector<int>, int> seen;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> list{1, 2, 3};
        Hollowmere::Extensions::Shuffle(list);
        seen[list]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    // Three elements have 6 orders, so each is due about 1000 times; the standard deviation is
    // near 29, which puts 150 beyond five of them.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, rounds / 6, 150);
}

TEST_F(RandomPicksTest, ShufflesRepeatForTheSameSeed) {
    auto shuffled = [] {
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        Hollowmere::Extensions::Shuffle(list);
        return list;
    };
    auto first = shuffled();
    Restart();
    EXPECT_EQ(shuffled(), first);
}

TEST_F(RandomPicksTest, RandomBetweenStaysInTheRange) {
    for (int i = 0; i < 200; ++i) {
        float value = Hollowmere::Extensions::RandomBetween({1.5f, 2.0f});
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.0f);
    }
    EXPECT_FLOAT_EQ(Hollowmere::Extensions::RandomBetween({3.0f, 3.0f}), 3.0f);
}

TEST(ListHelpersTest, RemoveIfContainsTakesOneOccurrence) {
    std::vector<int> list{4, 5, 4};
    EXPECT_TRUE(Utils::RemoveIfContains(list, 4));
    // Taking the first 4 leaves {5, 4}; taking the last would leave {4, 5}.
    EXPECT_EQ(list, (std::vector<int>{5, 4}));
    EXPECT_FALSE(Utils::RemoveIfContains(list, 9));
    EXPECT_EQ(list, (std::vector<int>{5, 4}));
}

struct Base {
    virtual ~Base() = default;
};
struct First : Base {};
struct Second : Base {};

TEST(ListHelpersTest, TryGetObjectByTypeFindsTheFirstOfTheWantedType) {
    auto a = std::make_shared<First>();
    auto b = std::make_shared<Second>();
    auto c = std::make_shared<Second>();
    std::vector<std::shared_ptr<Base>> list{a, nullptr, b, c};
    Second* found = nullptr;
    EXPECT_TRUE(Utils::TryGetObjectByType(list, found));
    EXPECT_EQ(found, b.get());
    std::vector<std::shared_ptr<Base>> none{a};
    // found still points at b here, so the null check below shows that a failed search clears it.
    EXPECT_FALSE(Utils::TryGetObjectByType(none, found));
    EXPECT_EQ(found, nullptr);
}

TEST(ListHelpersTest, GetRandomItemNeedsAnElement) {
    EXPECT_THROW(Utils::GetRandomItem(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(Utils::AddX({1, 2, 3}, 2), engine::Vector3(3, 2, 3));
    EXPECT_EQ(Utils::AddZ({1, 2, 3}, -1), engine::Vector3(1, 2, 2));
}

}  // namespace
