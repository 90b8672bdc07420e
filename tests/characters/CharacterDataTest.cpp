/*
 * Checks the data object behind each character: health events and clamping, weapon records looked
 * up by name, and copies that share no lists with their asset. The first tests build CharacterData
 * in memory, while the last loads the real enemy assets and compares their dynamic types.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "characters/CharacterData.h"
#include "characters/EnemyAICactusData.h"
#include "characters/EnemyAIGhostData.h"
#include "characters/Enemy_BatData.h"
#include "characters/Enemy_BatSmallData.h"
#include "characters/Enemy_DummyData.h"
#include "characters/Enemy_SkeletonArcherData.h"
#include "platform/assets/Resources.h"
#include "support/EngineFixture.h"

namespace {

class MarkerModifier : public ModifierBase {};
// Runs during static initialization, so the type is registered before any test starts.
const bool g_marker = engine::TypeRegistry::Register<MarkerModifier, ModifierBase>("MarkerModifier");

TEST(CharacterDataTest, EveryHealthWriteRaisesTheEventEvenWithoutAChange) {
    CharacterData data;
    int raised = 0;
    data.OnHealthChanged.Subscribe([&] { ++raised; });
    data.SetCurrentHealth(0);
    data.SetCurrentHealth(0);
    EXPECT_EQ(raised, 2);
}

TEST(CharacterDataTest, HealthFractionIsClampedToZeroAndOne) {
    struct Case {
        int current, max;
        float expected;
    };
    // The second case would give 400 / 300 = 1.33 and the third a negative fraction; both must be
    // clamped. The first, 150 / 300, shows that values in between pass unchanged.
    const Case cases[] = {{150, 300, 0.5f}, {400, 300, 1.0f}, {-20, 300, 0.0f}, {300, 300, 1.0f}};
    for (const Case& c : cases) {
        CharacterData data;
        data._maxHealth = c.max;
        data.SetCurrentHealth(c.current);
        EXPECT_FLOAT_EQ(data.Health01(), c.expected) << c.current << "/" << c.max;
    }
}

TEST(CharacterDataTest, WeaponRecordsAreFoundByTheExactName) {
    CharacterData data;
    CharacterData::WeaponModifiers& hat = data.GetOrCreateWeaponModifiers("Hat");
    EXPECT_TRUE(data.HasWeaponModifiers("Hat"));
    EXPECT_FALSE(data.HasWeaponModifiers("hat"));
    CharacterData::WeaponModifiers& other = data.GetOrCreateWeaponModifiers("hat");
    EXPECT_NE(&hat, &other);
    // Adds enough records to force growth in a container that would relocate its elements; hat and
    // other are references that must stay valid.
    for (int i = 0; i < 20; ++i) data.GetOrCreateWeaponModifiers("Weapon " + std::to_string(i));
    // Later records do not move the first one.
    EXPECT_EQ(&data.GetOrCreateWeaponModifiers("Hat"), &hat);
    EXPECT_EQ(hat.weaponName, "Hat");
    // "Hat", "hat" and the 20 numbered weapons make 22, so the repeated lookups of "Hat" added
    // nothing.
    EXPECT_EQ(data._weaponModifiers.size(), 22u);
}

TEST(CharacterDataTest, ACopysListsAreItsOwn) {
    CharacterData asset;
    asset._maxHealth = 120;
    asset._modifiers.push_back(std::make_shared<MarkerModifier>());
    asset.GetOrCreateWeaponModifiers("Claw");

    // Two copies are made so that sharing shows up both between a copy and the asset and between
    // one copy and the other.
    auto copy = engine::Instantiate(&asset);
    auto another = engine::Instantiate(&asset);
    copy->_modifiers.push_back(std::make_shared<MarkerModifier>());
    copy->GetOrCreateWeaponModifiers("Claw").modifiers.push_back(std::make_shared<MarkerModifier>());

    EXPECT_EQ(copy->_maxHealth, 120);
    // Had the list been shared, the push into copy would have made this 2.
    EXPECT_EQ(asset._modifiers.size(), 1u);
    EXPECT_EQ(another->_modifiers.size(), 1u);
    // The modifier was added inside a nested list of copy, so the weapon records must be copied in
    // depth, not only the outer list.
    EXPECT_TRUE(asset.GetOrCreateWeaponModifiers("Claw").modifiers.empty());
    EXPECT_TRUE(another->GetOrCreateWeaponModifiers("Claw").modifiers.empty());
}

class EnemyDataContentTest : public engine::testing::EngineFixture {
protected:
    std::string contentDir() const override { return RealContentDir(); }
};

TEST_F(EnemyDataContentTest, EachEnemyKindHasItsOwnAssetType) {
    struct Case {
        const char* path;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"Characters/Bat Data", typeid(Enemy_BatData)},
        {"Characters/Bat Small Data", typeid(Enemy_BatSmallData)},
        {"Characters/Cactus Data", typeid(EnemyAICactusData)},
        {"Characters/Ghost Data", typeid(EnemyAIGhostData)},
        {"Characters/Dummy Data", typeid(Enemy_DummyData)},
        {"Characters/Skeleton Archer Data", typeid(Enemy_SkeletonArcherData)},
    };
    for (const Case& c : cases) {
        auto* data = engine::Resources::Load<EnemyCharacterData>(c.path);
        ASSERT_NE(data, nullptr) << c.path;
        // typeid on the dereferenced pointer gives the object's dynamic type, although it was
        // loaded through the common base class. It must match exactly; a further derived type
        // would fail.
        EXPECT_EQ(typeid(*data), c.type) << c.path;
        EXPECT_GT(data->_maxHealth, 0) << c.path;
    }
    auto* ghost = engine::Resources::Load<EnemyCharacterData>("Characters/Ghost Data");
    EXPECT_EQ(ghost->_moveType, CharacterData::MovingType::Free);
}

}  // namespace
