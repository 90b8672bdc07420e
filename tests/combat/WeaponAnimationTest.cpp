/*
 * Checks the links between weapons and their surroundings: the animator parameter names built from
 * a weapon's index and set, the proxy that turns an animation event carrying a class name into a
 * weapon's fire, and the state dump's entry for a projectile. Components are added to bare objects
 * and called directly, so hardly anything here depends on frames running.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/AnimatorWeaponCallbackProxy.h"
#include "combat/CombatFixture.h"
#include "combat/WeaponAnimator.h"
#include "combat/Weapon_Cactus.h"
#include "combat/Weapon_SkeletonArcher.h"
#include "platform/core/StateDump.h"

namespace {

class WeaponAnimationTest : public combattest::CombatFixture {};

// The passive set puts a "Passive" prefix on each name, after "Cancel" where there is one, and
// only the state name has spaces: index 2 gives "PassiveFire2" but "Passive Fire 2". Index 12
// shows that the whole number is used and not one digit.
TEST_F(WeaponAnimationTest, TheParameterNamesTakeTheIndexAndTheSet) {
    struct Case {
        int index;
        bool passive;
        const char* trigger;
        const char* state;
        const char* cancel;
        const char* speed;
        int layer;
    };
    const Case cases[] = {
        {1, false, "Fire1", "Fire 1", "CancelFire1", "Fire1Speed", 0},
        {2, true, "PassiveFire2", "Passive Fire 2", "CancelPassiveFire2", "PassiveFire2Speed", 2},
        {12, false, "Fire12", "Fire 12", "CancelFire12", "Fire12Speed", 0},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Weapon");
        auto* animator = object->AddComponent<WeaponAnimator>();
        animator->animatorWeaponIndex = c.index;
        animator->passiveWeapon = c.passive;
        // Called by hand because no frame runs here, and only after both fields are set, so that
        // the names can follow from them.
        animator->Start();
        EXPECT_EQ(animator->AnimatorFireStart(), c.trigger);
        EXPECT_EQ(animator->AnimatorFireStartStateName(), c.state);
        EXPECT_EQ(animator->AnimatorCancelWeapon(), c.cancel);
        EXPECT_EQ(animator->AnimatorFireSpeedMultiplier(), c.speed);
        EXPECT_EQ(animator->Layer(), c.layer);
    }
}

TEST_F(WeaponAnimationTest, TheProxyFiresTheNamedClassAndRefusesDoublesAndStrangers) {
    EnemyAIDummy* archer = Dummy({0, 0, 0});
    engine::GameObject* body = archer->transform()->Find("Model")->gameObject();
    auto* proxy = body->AddComponent<AnimatorWeaponCallbackProxy>();
    auto* first = engine::GameObject::Create("First")->AddComponent<Weapon_SkeletonArcher>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Weapon_SkeletonArcher>();
    auto* cactus = engine::GameObject::Create("Cactus")->AddComponent<Weapon_Cactus>();
    EXPECT_TRUE(proxy->AddWeapon(first));
    // The proxy keeps one weapon per class name. The first one registered stays, and a second of
    // the same class is refused with an error in the log.
    EXPECT_FALSE(proxy->AddWeapon(second));
    EXPECT_TRUE(log().Contains("A weapon of class Weapon_SkeletonArcher is already registered",
                               engine::LogLevel::Error));

    first->Target = Dummy({0, 0, 5});
    proxy->OnFire("Weapon_SkeletonArcher");
    // This time stays 0 until a fire succeeds, so it shows which weapon the event reached. The
    // cactus weapon exists but was not given to the proxy, so naming it logs an error and leaves
    // its time at 0.
    EXPECT_GT(first->LastSuccessfulAttackEndTime, 0.0f);  // its fire went through, with nothing to shoot
    EXPECT_EQ(second->LastSuccessfulAttackEndTime, 0.0f);
    proxy->OnFire("Weapon_Cactus");
    EXPECT_TRUE(log().Contains("No weapon of class Weapon_Cactus is registered", engine::LogLevel::Error));
    EXPECT_EQ(cactus->LastSuccessfulAttackEndTime, 0.0f);
}

TEST_F(WeaponAnimationTest, ProjectilesAreDumpedWithTheirDamageAndRicochets) {
    Shot({1, 1, 2}, {0, 0, 1}, 30);
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    // No frame runs between the shot and the dump, so the position is exactly the launch point.
    // The JSON type keeps insertion order, which makes the order of the keys part of the check.
    for (const auto& writer : engine::StateDump::Writers()) writer(root);
    ASSERT_EQ(root.at("projectiles").size(), 1u);
    const auto& shot = root["projectiles"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : shot.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "damage", "critical", "wallRicochets", "enemyRicochets",
                                              "position"}));
    EXPECT_EQ(shot["damage"], 30);
    EXPECT_EQ(shot["critical"], false);
    EXPECT_EQ(shot["position"], nlohmann::ordered_json::array({1.0, 1.0, 2.0}));
}

}  // namespace
