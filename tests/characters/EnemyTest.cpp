/*
 * Checks how an enemy reacts to being hit, how its body hurts the player and which radius it uses
 * to notice the player. The combat fixture supplies the player and template dummies; small
 * subclasses count flashes or preset a protected option. Tests place an enemy relative to the
 * player at (0, 0, -9), step frames and read positions and health. Distances for noticing count z
 * at half its length, which the chosen positions depend on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/EnemyCharacterData.h"
#include "characters/TriggerZone.h"
#include "combat/CombatFixture.h"
#include "combat/Weapon_SkeletonArcher.h"
#include "platform/core/Time.h"

namespace {

using engine::Vector3;

// Counts the damage effect instead of playing it, so a test can tell whether a hit flashed.
class FlashingDummy : public EnemyAIDummy {
public:
    int flashes = 0;

protected:
    void PlayDamageEffect() override { ++flashes; }
};

// Makes a hit on its owner cancel a shot that is still pending.
class NervousBow : public Weapon_SkeletonArcher {
public:
    NervousBow() { _cancelIfHitImpact = true; }
};

class WideZone : public TriggerZone {
public:
    WideZone() { _triggerRadius = 8.0f; }
};

class EnemyTest : public combattest::CombatFixture {
protected:
    // Builds on the fixture's dummy but swaps its enemy component for the counting one. The
    // optional bow is attached before that component is added.
    FlashingDummy* Flashing(const Vector3& at, int health, bool withBow = false) {
        engine::GameObject* object = Dummy(at, health)->gameObject();
        if (withBow) {
            engine::GameObject* bow = engine::GameObject::Create("Bow");
            bow->transform()->SetParent(object->transform());
            bow->AddComponent<NervousBow>();
        }
        // The template's enemy goes; the recording one plays on the same data.
        auto data = engine::Instantiate(engine::Resources::Load<CharacterData>("Characters/Dummy Data"));
        // Immediate destruction matters here: a deferred one would leave two enemy components on
        // the object while the new one is set up.
        engine::DestroyImmediate(object->GetComponent<EnemyAIDummy>());
        auto* enemy = object->AddComponent<FlashingDummy>();
        data->_maxHealth = health;
        data->SetCurrentHealth(health);
        enemy->CharacterDataInstance(std::move(data));
        return enemy;
    }
};

TEST_F(EnemyTest, AHitNoticesThePlayerFlashesTellsTheWeaponsAndKnocksBackInASeries) {
    // The player is 12 units away along z, which counts as 6 and lies outside the dummy's radius
    // of 5. Only the hit can make the enemy notice the player.
    FlashingDummy* enemy = Flashing({0, 0, 3}, 100, true);  // beyond its notice radius
    auto* bow = enemy->GetWeaponByType<NervousBow>();
    ASSERT_NE(bow, nullptr);
    Frames(1);
    ASSERT_FALSE(enemy->IsPlayerFound());
    ASSERT_FALSE(bow->IsCoolingDown());

    enemy->TakeDamage(player, 40, {0, 0, 2}, false);
    EXPECT_EQ(enemy->Health(), 60);
    EXPECT_TRUE(enemy->IsPlayerFound());
    EXPECT_EQ(enemy->flashes, 1);
    EXPECT_TRUE(bow->IsCoolingDown()) << "its pending fire was cancelled";

    std::vector<float> steps;
    float z = enemy->transform()->position().z;
    // The cap of 30 frames makes an endless knock-back fail the size check below rather than hang
    // the test.
    while (enemy->IsImpacted() && steps.size() < 30) {
        Frames(1);
        steps.push_back(enemy->transform()->position().z - z);
        z = enemy->transform()->position().z;
    }
    // The first frame moves the enemy by the full impact of 2, and each later one by 0.7 of the
    // step before: 2, 1.4, 0.98 and so on. The series stops after nine steps, about 6.4 units in
    // total.
    const std::vector<float> expected = {2,        1.4f,      0.98f,     0.686f,   0.4802f,
                                         0.33614f, 0.235298f, 0.164709f, 0.115296f};
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-3f) << i;
}

TEST_F(EnemyTest, TheKillingHitNeitherFlashesNorMoves) {
    FlashingDummy* enemy = Flashing({0, 0, -3}, 30);
    Frames(1);
    const Vector3 at = enemy->transform()->position();
    // 40 damage against 30 health kills, so the impact passed along with the hit must be dropped.
    enemy->TakeDamage(player, 40, {0, 0, 2}, false);
    Frames(3);
    EXPECT_TRUE(enemy->Dead);
    EXPECT_EQ(enemy->flashes, 0);
    EXPECT_EQ(enemy->transform()->position(), at);
}

TEST_F(EnemyTest, AnObstacleEndsTheKnockBackAtOnce) {
    FlashingDummy* enemy = Flashing({0, 0, -3}, 100);
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
    // The rock reaches from z = -1 to 0. Unhindered, the enemy would slide from -3 to about 3.4,
    // straight through it.
    rock->transform()->SetPosition({0, 0.75f, -0.5f});
    rock->AddComponent<engine::BoxCollider>()->SetSize({3, 1.5f, 1});
    Frames(1);
    enemy->TakeDamage(player, 10, {0, 0, 2}, false);
    // Four frames are fewer than the nine of a free knock-back, so the impact can only be over by
    // then if the rock ended it.
    for (int i = 0; i < 4 && enemy->IsImpacted(); ++i) Frames(1);
    EXPECT_FALSE(enemy->IsImpacted());
    EXPECT_LT(enemy->transform()->position().z, -1.0f + 0.01f);
}

TEST_F(EnemyTest, TheBodyHurtsThePlayerOnContactEveryCooldown) {
    player->SetEnabled(true);
    EnemyAIDummy* enemy = Dummy({0, 0, -9.5f}, 100);     // 0.5 from the player
    // Replaces the dummy's data with one that has contact damage.
    auto data = std::make_unique<EnemyCharacterData>();  // range 1, 50 damage every 3 s
    data->_maxHealth = 100;
    data->SetCurrentHealth(100);
    enemy->CharacterDataInstance(std::move(data));
    const int health = player->Health();
    Frames(1);
    EXPECT_EQ(player->Health(), health - 50);
    // The first hit lands in the first frame. After 2.9 s the cooldown of 3 s is still running;
    // the next 0.2 s carry it past the end, and the second hit brings the loss to 100.
    Seconds(2.9f);
    EXPECT_EQ(player->Health(), health - 50);
    Seconds(0.2f);
    EXPECT_EQ(player->Health(), health - 100);
    EXPECT_EQ(player->LastDamageSource(), enemy);
}

TEST_F(EnemyTest, TheSpawnZonesRadiusReplacesTheEnemysOwn) {
    // Distorted distance 7.9 from the player at (0, 0, -9): 15.8 units further along z.
    EnemyAIDummy* own = Dummy({-3, 0, 6.8f}, 100, "Own");
    EnemyAIDummy* zoned = Dummy({3, 0, 6.8f}, 100, "Zoned");
    // Both enemies are moved to the same spot, so the zone is the only difference between them.
    // The distance of 7.9 lies outside the radius of 5 and inside the zone's 8.
    own->transform()->SetPosition({0, 0, 6.8f});
    zoned->transform()->SetPosition({0, 0, 6.8f});
    zoned->EnemyTriggerZone(engine::GameObject::Create("Zone")->AddComponent<WideZone>());
    Frames(2);
    EXPECT_FLOAT_EQ(own->TriggerRadius(), 5.0f);
    EXPECT_FLOAT_EQ(zoned->TriggerRadius(), 8.0f);
    EXPECT_FALSE(own->IsPlayerFound());
    EXPECT_TRUE(zoned->IsPlayerFound());
}

}  // namespace
