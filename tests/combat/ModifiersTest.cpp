/*
 * Checks the lookups over a modifier list, by concrete type and by interface, and then that
 * modifier lists in the real game settings load with the right kinds and values. The lookup tests
 * build their lists by hand and need no engine, while the content test runs on an engine fixture
 * pointed at the real content directory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/AbilityExtensions.h"
#include "combat/HeadshotToken.h"
#include "combat/IAttackSpeedModifier.h"
#include "combat/IBaseDamageModifier.h"
#include "combat/IProjectileModifier.h"
#include "combat/ModifierBloodthirst.h"
#include "combat/ModifierDamageBoost.h"
#include "combat/ModifierFireInDirection.h"
#include "combat/ModifierHeal.h"
#include "combat/ModifierMultiShot.h"
#include "combat/ProjectileWallRicochet.h"
#include "flow/GameSettings.h"
#include "platform/assets/Resources.h"
#include "support/EngineFixture.h"

namespace {

TEST(ModifierQueriesTest, AnEmptyListAnswersNothing) {
    const ModifierList empty;
    EXPECT_TRUE(AbilityExtensions::FindWithType<ModifierHeal>(empty).empty());
    EXPECT_TRUE(AbilityExtensions::FindWithInterface<IProjectileModifier>(empty).empty());
    EXPECT_TRUE(AbilityExtensions::FilterByInterface<IAttackSpeedModifier>(empty).empty());
    // A made-up non-null start value, compared but not dereferenced: a failed lookup has to
    // overwrite the caller's pointer with null, which a pointer that began as null could not show.
    ModifierHeal* heal = reinterpret_cast<ModifierHeal*>(1);
    EXPECT_FALSE(AbilityExtensions::TryGetByType(empty, heal));
    EXPECT_EQ(heal, nullptr);
    IBaseDamageModifier* damage = reinterpret_cast<IBaseDamageModifier*>(1);
    EXPECT_FALSE(AbilityExtensions::TryGetByInterface(empty, damage));
    EXPECT_EQ(damage, nullptr);
}

// The list mixes kinds so that one entry can answer several queries: `direction` is found both as
// an attack speed modifier and as a projectile modifier, `boost` both as a projectile modifier and
// as a base damage modifier. Two heals show that a search for many keeps list order and a search
// for one takes the first.
TEST(ModifierQueriesTest, QueriesKeepListOrderAndSeeEveryInterfaceOfAKind) {
    auto direction = std::make_shared<ModifierFireInDirection>();
    direction->attackSpeedMultiplier = 0.8f;
    auto firstHeal = std::make_shared<ModifierHeal>();
    auto boost = std::make_shared<ModifierDamageBoost>();
    auto secondHeal = std::make_shared<ModifierHeal>();
    auto thirst = std::make_shared<ModifierBloodthirst>();
    const ModifierList list{direction, firstHeal, boost, secondHeal, thirst};

    const auto speeds = AbilityExtensions::FindWithInterface<IAttackSpeedModifier>(list);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_FLOAT_EQ(speeds[0]->AttackSpeedModifier(), 0.8f);
    EXPECT_EQ(AbilityExtensions::FilterByInterface<IProjectileModifier>(list),
              (ModifierList{direction, boost}));
    EXPECT_EQ(AbilityExtensions::FindWithType<ModifierHeal>(list),
              (std::vector<std::shared_ptr<ModifierHeal>>{firstHeal, secondHeal}));

    ModifierHeal* heal = nullptr;
    ASSERT_TRUE(AbilityExtensions::TryGetByType(list, heal));
    EXPECT_EQ(heal, firstHeal.get());
    IBaseDamageModifier* damage = nullptr;
    ASSERT_TRUE(AbilityExtensions::TryGetByInterface(list, damage));
    // The cast yields the address of the interface part, which with several bases can differ from
    // the address of the object itself.
    EXPECT_EQ(damage, static_cast<IBaseDamageModifier*>(boost.get()));
    EXPECT_EQ(list.size(), 5u);
}

// A token starts untriggered, and Trigger() sets the state that Triggered() reports.
TEST(ModifierQueriesTest, ANameIsTheConcreteClassAndATokenIsSpentOnce) {
    EXPECT_EQ(ProjectileWallRicochet().Name(), "ProjectileWallRicochet");
    EXPECT_EQ(ModifierBloodthirst().Name(), "ModifierBloodthirst");
    HeadshotToken token;
    EXPECT_FALSE(token.Triggered());
    token.Trigger();
    EXPECT_TRUE(token.Triggered());
}

class ModifierContentTest : public engine::testing::EngineFixture {
protected:
    // Without this override, "Game Settings" would not be looked up in the game's real content.
    std::string contentDir() const override { return RealContentDir(); }
};

TEST_F(ModifierContentTest, ModifierListsLoadEachEntryAsItsOwnKind) {
    const auto* settings = engine::Resources::Load<GameSettings>("Game Settings");
    ASSERT_NE(settings, nullptr);
    const ModifierList& hand = settings->SuperPowerHandModifiers();
    ASSERT_EQ(hand.size(), 2u);
    // dynamic_cast gives null for an entry of another kind, so the assertion after it checks the
    // loaded class and also guards the field reads. The size assertion above guards the indexing
    // in the same way.
    auto* multiShot = dynamic_cast<ModifierMultiShot*>(hand[0].get());
    ASSERT_NE(multiShot, nullptr);
    EXPECT_FLOAT_EQ(multiShot->delayBetweenShots, 0.1f);
    auto* boost = dynamic_cast<ModifierDamageBoost*>(hand[1].get());
    ASSERT_NE(boost, nullptr);
    EXPECT_FLOAT_EQ(boost->BaseDamageModifier(), 1.5f);
    ASSERT_EQ(settings->SuperPowerHatModifiers().size(), 1u);
    auto* fan = dynamic_cast<ModifierFireInDirection*>(settings->SuperPowerHatModifiers()[0].get());
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->angles, (std::vector<float>{-20.0f, 20.0f}));
}

}  // namespace
