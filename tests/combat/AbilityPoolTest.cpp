/*
 * Checks which abilities a pool may still offer and how it draws an offer of three. Eligible works
 * from a list of picks passed in, while PickDependOnExisting takes them from the booted game's
 * player data, which a test sets through Picked(). Abilities come from Make and belong to the test
 * object, so the raw pointers in a pool stay valid for the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "characters/PlayerCharacterData.h"
#include "combat/AbilityBase.h"
#include "combat/AbilityPool.h"
#include "flow/GameBoot.h"
#include "flow/LevelController.h"

namespace {

class AbilityPoolTest : public flowtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    AbilityBase* Make(const std::string& name, bool stackable = false, int maxStack = 1) {
        // The vector holds unique_ptrs, so an ability keeps its address when the vector grows and
        // pointers handed out earlier stay good.
        auto& ability = _abilities.emplace_back(std::make_unique<AbilityBase>());
        ability->SetName(name);
        ability->stackable = stackable;
        ability->maxStack = maxStack;
        return ability.get();
    }
    // Gives a reference to the live list, so assigning to it changes what the next
    // PickDependOnExisting sees.
    static std::vector<AbilityBase*>& Picked() {
        return LevelController::PlayerCharacterData()->pickedAbilities;
    }

    std::vector<std::unique_ptr<AbilityBase>> _abilities;
};

// An ability stays eligible while its picks are below its limit: 1 if it is not stackable,
// otherwise maxStack. So `three` survives two picks and goes at the third. Comparing whole vectors
// also pins the pool's order.
TEST_F(AbilityPoolTest, AnAbilityIsOfferedUntilItsPicksAreSpent) {
    AbilityPool pool;
    AbilityBase* once = Make("once");
    AbilityBase* three = Make("three", true, 3);
    AbilityBase* stackOfOne = Make("stack of one", true, 1);
    pool.abilities = {once, three, stackOfOne};
    struct Case {
        std::vector<AbilityBase*> picked;
        std::vector<AbilityBase*> eligible;
    };
    const Case cases[] = {
        {{}, {once, three, stackOfOne}},
        {{once}, {three, stackOfOne}},
        {{three, three}, {once, three, stackOfOne}},
        {{three, three, three}, {once, stackOfOne}},
        {{stackOfOne}, {once, three}},
    };
    for (const Case& c : cases) EXPECT_EQ(pool.Eligible(c.picked), c.eligible) << c.picked.size();

    // Listed twice in the pool, considered twice.
    pool.abilities = {once, once};
    EXPECT_EQ(pool.Eligible({}).size(), 2u);
}

TEST_F(AbilityPoolTest, AShortOfferIsPaddedByRepeatingAndAnEmptyOneStaysEmpty) {
    AbilityPool pool;
    AbilityBase* a = Make("a");
    AbilityBase* b = Make("b");
    pool.abilities = {a, b};
    for (int i = 0; i < 20; ++i) {
        std::vector<AbilityBase*> offer = pool.PickDependOnExisting(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::count(offer.begin(), offer.end(), a) + std::count(offer.begin(), offer.end(), b), 3);
        EXPECT_GE(std::count(offer.begin(), offer.end(), a), 1);
        EXPECT_GE(std::count(offer.begin(), offer.end(), b), 1);
    }
    // With `a` spent, `b` is the only candidate left and has to fill all three places.
    Picked() = {a};
    EXPECT_EQ(pool.PickDependOnExisting(3), (std::vector<AbilityBase*>{b, b, b}));
    Picked() = {a, b};
    EXPECT_TRUE(pool.PickDependOnExisting(3).empty());
}

TEST_F(AbilityPoolTest, EveryThreeOfFiveIsOfferedAboutEquallyOften) {
    AbilityPool pool;
    for (const char* name : {"a", "b", "c", "d", "e"}) pool.abilities.push_back(Make(name));
    std::map<std::set<AbilityBase*>, int> seen;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<AbilityBase*> offer = pool.PickDependOnExisting(3);
        std::set<AbilityBase*> distinct(offer.begin(), offer.end());
        ASSERT_EQ(distinct.size(), 3u);
        ++seen[distinct];
    }
    // Three of five can be chosen in 10 ways. One set's count has a standard deviation of
    // sqrt(5000 * 0.1 * 0.9), about 21.
    ASSERT_EQ(seen.size(), 10u);
    // 500 expected each; the bounds sit about five standard deviations out.
    for (const auto& [subset, count] : seen) {
        EXPECT_GT(count, 400);
        EXPECT_LT(count, 600);
    }
}

}  // namespace
