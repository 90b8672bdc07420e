/*
 * Spawns pick-ups in a booted level and checks what taking them does to the run: coins, hearts,
 * charge, a totem and level-up orbs. A typical test places the pick-up near the hero, steps frames
 * until the live list of its class runs empty, and compares the hero's data with values read
 * before the spawn. Hearts and the totem are also activated directly, which skips the flight.
 * Level-up orbs have their own fixture, which counts ability offers and notes whether the game was
 * paused when they came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerCharacterData.h"
#include "flow/GameManager.h"
#include "flow/TimeController.h"
#include "pickups/ChargePickableBonus.h"
#include "pickups/CoinPickableBonus.h"
#include "pickups/HealthPickableBonus.h"
#include "pickups/LevelUpPickableBonus.h"
#include "pickups/PickupFixture.h"
#include "pickups/Totem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/pool/Pools.h"
#include "presentation/SoundNames.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"

namespace {

using pickuptest::PickupFixture;

// Walks the whole audio play log and counts entries whose clip is one of the coin sounds. The log
// keeps earlier plays, so callers compare two readings instead of expecting a fixed number.
int CoinSounds() {
    int count = 0;
    for (const engine::AudioPlay& play : engine::AudioModule::Get().plays().Entries()) {
        for (const std::string& coin : SoundNames::Coins()) count += play.clip == coin;
    }
    return count;
}

class PickupKindsTest : public PickupFixture {
protected:
    Hollowmere::WalletDataManager& Wallet() { return *Hollowmere::Player::Wallet(); }
    PlayerCharacterData& Data() { return *LevelController::PlayerCharacterData(); }
};

TEST_F(PickupKindsTest, ACoinTakenGoesIntoTheWalletAndTheRunWithItsSound) {
    // The zero coin checks that a coin worth nothing is still collected and still makes its sound.
    for (int value : {7, 0}) {
        SCOPED_TRACE(value);
        // Read anew on each pass, since the first coin has already changed the wallet, the episode
        // money and the sound count.
        const int coins = Wallet().Coins(), money = Data().CollectedEpisodeMoney(), sounds = CoinSounds();
        CoinPickableBonus* coin =
            CoinPickableBonus::SpawnCoin(PlayerPosition() + engine::Vector3(0, 0, 2), value);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->CoinsValue(), value);
        ASSERT_TRUE(FramesUntil([] { return CoinPickableBonus::All().empty(); }, 120));
        EXPECT_EQ(Wallet().Coins(), coins + value);
        EXPECT_EQ(Data().CollectedEpisodeMoney(), money + value);
        EXPECT_EQ(CoinSounds(), sounds + 1);
    }
}

TEST_F(PickupKindsTest, AHeartRestoresItsPartOfTheMaxHealthRoundedDown) {
    player->MaxHealth(150);
    player->SetNewHealth(50, false, false);
    HealthPickableBonus* heart =
        HealthPickableBonus::SpawnHealth(PlayerPosition() + engine::Vector3(0, 0, 2), 0.25f);
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(FramesUntil([] { return HealthPickableBonus::All().empty(); }, 120));
    EXPECT_EQ(player->Health(), 87);  // 50 + floor(37.5)

    // A quarter of 150 would add 37 to 140 and give 177, so this reaches the cap.
    player->SetNewHealth(140, false, false);
    HealthPickableBonus::SpawnHealth(PlayerPosition(), 0.25f)->Activate();
    EXPECT_EQ(player->Health(), 150);  // never beyond the max
}

TEST_F(PickupKindsTest, AHealthRewardIsSplitIntoHeartsOfTheOneHeartSize) {
    // The table below depends on this setting. A part of 0.12 holds two whole hearts of 0.05, so
    // two hearts carry 0.06 each and nothing of the reward is lost. A part of 0.03 is less than
    // one heart and still gives one, worth just 0.03.
    ASSERT_FLOAT_EQ(GameManager::GameSettings()->OneHeartValue(), 0.05f);
    struct Case {
        float part;
        size_t hearts;
        float each;
    };
    for (const Case c : {Case{0.12f, 2, 0.06f}, Case{0.03f, 1, 0.03f}, Case{0.15f, 3, 0.05f}}) {
        SCOPED_TRACE(c.part);
        HealthPickableBonus::SpawnHealthWithAnimation({0, 0, 8}, c.part);
        ASSERT_EQ(HealthPickableBonus::All().size(), c.hearts);
        for (HealthPickableBonus* heart : HealthPickableBonus::All()) {
            EXPECT_NEAR(heart->HealthRecoveryPart(), c.each, 1e-6f);
            EXPECT_TRUE(heart->IsSpawnAnimation());
        }
        // Loops over a copy, because despawning takes a heart out of the live list. The list must
        // be empty again before the next case counts its hearts.
        for (HealthPickableBonus* heart : std::vector(HealthPickableBonus::All()))
            engine::Pools::Despawn(heart->gameObject());
    }
}

TEST_F(PickupKindsTest, ChargeTakenFillsTheMeterAndIsDestroyed) {
    const int before = Data().Charge();
    ChargePickableBonus::SpawnChargeWithAnimation(PlayerPosition() + engine::Vector3(0, 0, 1), 7);
    ASSERT_EQ(ChargePickableBonus::SpawnedCharges().size(), 1u);
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    // Charge belongs to no pool, so its end is destruction and not a return.
    engine::ObjectRef<ChargePickableBonus> charge(ChargePickableBonus::SpawnedCharges()[0]);
    EXPECT_EQ(engine::Pools::PoolOf(charge->gameObject()), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !charge; }, 180));
    EXPECT_EQ(Data().Charge(), before + 7);
    EXPECT_TRUE(ChargePickableBonus::SpawnedCharges().empty());
}

TEST_F(PickupKindsTest, ATotemOnlySaysItWasTouched) {
    engine::GameObject* object = engine::GameObject::Create("Stone");
    engine::ObjectRef<engine::GameObject> alive(object);
    auto* totem = object->AddComponent<Totem>();
    // Boot messages are dropped here so that the single entry expected below can only come from
    // the totem.
    log().Clear();
    totem->Activate();
    ASSERT_EQ(log().Entries().size(), 1u);
    EXPECT_EQ(log().Entries()[0].message, "Totem: Stone is activated");
    // A frame passes before the check, so a destruction put off until later in the frame would
    // show too.
    Frames(1);
    EXPECT_TRUE(alive);
}

class LevelUpOrbTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        // The pause state is read inside the handler, because by the time a test looks again the
        // game is already running.
        LevelUpPickableBonus::OnPlayerCanTakeNewAbility.Subscribe([this] {
            ++offers;
            pausedAtOffer = TimeController::IsGamePaused();
        });
    }
    int offers = 0;
    bool pausedAtOffer = false;
};

TEST_F(LevelUpOrbTest, TouchingTheHeroPausesThenOffersAnAbilityAndGoesBackToItsPool) {
    LevelUpPickableBonus* orb =
        LevelUpPickableBonus::SpawnLevelUpPickableBonus(PlayerPosition() + engine::Vector3(0, 0, 2));
    ASSERT_NE(orb, nullptr);
    engine::ObjectRef<engine::GameObject> object(orb->gameObject());
    EXPECT_TRUE(orb->IsSpawnAnimation());
    Frames(30);  // its rise takes 0.6 s
    EXPECT_FALSE(orb->IsMovingToPlayer());
    // The pause has to come first: at this moment no offer has been made yet, and the offer
    // follows while the game still stands.
    ASSERT_TRUE(FramesUntil([] { return TimeController::IsGamePaused(); }, 120));
    EXPECT_EQ(offers, 0);
    ASSERT_TRUE(FramesUntil([] { return LevelUpPickableBonus::All().empty(); }, 120));
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(pausedAtOffer);
    EXPECT_FALSE(TimeController::IsGamePaused());
    // Still alive but no longer spawned means the orb went back to its pool and was not destroyed.
    ASSERT_TRUE(object);
    EXPECT_FALSE(engine::Pools::IsSpawned(object.get()));
}

TEST_F(LevelUpOrbTest, OrbsGatheredTogetherReachTheHeroOneAfterAnother) {
    LevelUpPickableBonus* first =
        LevelUpPickableBonus::SpawnLevelUpPickableBonus(PlayerPosition() + engine::Vector3(3, 0, 8));
    LevelUpPickableBonus* second =
        LevelUpPickableBonus::SpawnLevelUpPickableBonus(PlayerPosition() + engine::Vector3(-3, 0, 8));
    // Gives both orbs time to finish rising before they are gathered.
    Frames(40);
    LevelUpPickableBonus::CollectAll();
    EXPECT_TRUE(first->IsMovingToPlayer());
    EXPECT_FALSE(second->IsMovingToPlayer());
    // The second orb must wait until the first is back in its pool, even if the first has already
    // made its offer.
    while (engine::Pools::IsSpawned(first->gameObject())) {
        ASSERT_FALSE(second->IsMovingToPlayer());
        ASSERT_LT(offers, 2);
        Frames(1);
    }
    EXPECT_EQ(offers, 1);
    ASSERT_TRUE(FramesUntil([] { return LevelUpPickableBonus::All().empty(); }, 300));
    EXPECT_EQ(offers, 2);
}

TEST_F(LevelUpOrbTest, WithNothingOfferingAbilitiesTheOrbStillLetsTheGameGo) {
    // Removes the handler added in SetUp, so nobody answers the offer. The orb must still be
    // collected and end its own pause.
    LevelUpPickableBonus::OnPlayerCanTakeNewAbility.Clear();
    LevelUpPickableBonus::SpawnLevelUpPickableBonus(PlayerPosition() + engine::Vector3(0, 0, 2));
    ASSERT_TRUE(FramesUntil([] { return LevelUpPickableBonus::All().empty(); }, 240));
    EXPECT_FALSE(TimeController::IsGamePaused());
}

}  // namespace
