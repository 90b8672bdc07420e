/*
 * Plays a whole fight in the first level and follows the dropped pick-ups until the exit opens or
 * is held shut. Each test arms three enemies with rewards, kills them in one go and then steps
 * frames while the level gathers the drops. The order under test is coins first, then a level-up
 * orb, then the exit, with charge left lying. Pick-up counts are partly read through the state
 * dump, so its output is checked along the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "characters/PlayerCharacterData.h"
#include "pickups/ChargePickableBonus.h"
#include "pickups/CoinPickableBonus.h"
#include "pickups/LevelUpPickableBonus.h"
#include "pickups/PickupFixture.h"
#include "platform/core/StateDump.h"
#include "platform/render/Display.h"
#include "progression/Player.h"
#include "progression/WalletDataManager.h"
#include "util/DVector3.h"
#include "world/LevelEnder.h"

namespace {

using pickuptest::PickupFixture;

// A fight in the first level: the enemies die, their coins hop out, and once the last one is
// dead every coin flies to the hero and lands in the wallet before the exit opens.
class PickupLevelRunTest : public PickupFixture {
protected:
    // Deals each enemy its full maximum health as damage from the hero, so one hit kills whatever
    // its size, be it the guard with 1000 or a bat with 20.
    void KillEverything(const std::vector<Enemy*>& enemies) {
        for (Enemy* enemy : enemies) enemy->TakeDamage(player, enemy->MaxHealth(), {}, false);
    }
    // The fixture's guard is included, since the fight is not over while it lives. Experience is
    // set to zero so that no level-up orb appears unless a test asks for one.
    std::vector<Enemy*> Enemies(int coinsEach) {
        std::vector<Enemy*> enemies = {guard, MakeEnemy("Bat", {-3.0f, 0.0f, 11.0f}, 20),
                                       MakeEnemy("Ghost", {0.0f, 0.0f, 11.0f}, 20)};
        for (Enemy* enemy : enemies) {
            enemy->CoinsReward(coinsEach);
            enemy->ExperienceReward(0);
        }
        return enemies;
    }
    // Runs every registered dump writer on one document and returns only the pick-up section.
    static nlohmann::ordered_json Pickups() {
        nlohmann::ordered_json root;
        for (const auto& writer : engine::StateDump::Writers()) writer(root);
        return root["pickups"];
    }
    LevelEnder* Exit() { return engine::FindObjectOfType<LevelEnder>(); }
};

TEST_F(PickupLevelRunTest, AClearedLevelsCoinsFlyToTheHeroAndIntoTheWallet) {
    const int walletBefore = Hollowmere::Player::Wallet()->Coins();
    KillEverything(Enemies(7));
    // Two coins per reward (3 and 4), one charge piece per enemy.
    ASSERT_EQ(CoinPickableBonus::All().size(), 6u);
    // Three rewards of 7 make 21, however each one is split into coins.
    int value = 0;
    for (CoinPickableBonus* coin : CoinPickableBonus::All()) value += coin->CoinsValue();
    EXPECT_EQ(value, 21);
    EXPECT_EQ(Pickups(),
              (nlohmann::ordered_json{{"coins", 6}, {"hearts", 0}, {"charges", 3}, {"levelUps", 0}}));

    // Mid-flight: every coin on its way, all closer to the hero than where they landed.
    ASSERT_TRUE(FramesUntil(
        [] {
            for (CoinPickableBonus* coin : CoinPickableBonus::All())
                if (!coin->IsCollecting()) return false;
            return true;
        },
        120));
    // Distances are compared by index, which works only while no coin has been taken. The size
    // check after the 20 frames guards that.
    std::vector<float> landed;
    for (CoinPickableBonus* coin : CoinPickableBonus::All())
        landed.push_back(DVector3::Distance(coin, player));
    Frames(20);
    ASSERT_EQ(CoinPickableBonus::All().size(), landed.size());
    for (size_t i = 0; i < landed.size(); ++i)
        EXPECT_LT(DVector3::Distance(CoinPickableBonus::All()[i], player), landed[i]);
    const std::string shot = (std::filesystem::path(::testing::TempDir()) / "coins_in_flight.png").string();
    EXPECT_TRUE(engine::Display::SaveScreenshot(shot));
    // Coins are still in the air, so the exit has to stay shut.
    EXPECT_FALSE(Exit()->Open());

    ASSERT_TRUE(FramesUntil([] { return CoinPickableBonus::All().empty(); }, 240));
    EXPECT_EQ(Hollowmere::Player::Wallet()->Coins(), walletBefore + 21);
    EXPECT_EQ(LevelController::PlayerCharacterData()->CollectedEpisodeMoney(), 21);
    EXPECT_TRUE(FramesUntil([this] { return Exit()->Open(); }, 5));
    // Charge is not gathered: it lies where it landed, and the exit does not wait for it.
    EXPECT_EQ(Pickups()["charges"], 3);
}

TEST_F(PickupLevelRunTest, ALevelUpAtADeathLeavesAnOrbThatIsGatheredLast) {
    PlayerCharacterData* data = LevelController::PlayerCharacterData();
    std::vector<Enemy*> enemies = Enemies(2);
    // One enemy alone carries all the experience the next level needs, so exactly one orb is
    // expected.
    enemies[0]->ExperienceReward(data->NextLevelExperience());
    KillEverything(enemies);
    ASSERT_EQ(LevelUpPickableBonus::All().size(), 1u);
    EXPECT_EQ(Pickups()["levelUps"], 1);
    LevelUpPickableBonus* orb = LevelUpPickableBonus::All()[0];
    ASSERT_TRUE(FramesUntil([] { return CoinPickableBonus::All().empty(); }, 300));
    EXPECT_FALSE(Exit()->Open());
    // The orb may set off only after the last coin is in, and then within three frames. The exit
    // is checked just before, while the orb is still waiting.
    EXPECT_TRUE(FramesUntil([orb] { return orb->IsMovingToPlayer(); }, 3));
    ASSERT_TRUE(FramesUntil([] { return LevelUpPickableBonus::All().empty(); }, 300));
    EXPECT_TRUE(FramesUntil([this] { return Exit()->Open(); }, 3));
}

TEST_F(PickupLevelRunTest, ALockedFieldKeepsItsPickUpsWhereTheyAre) {
    KillEverything(Enemies(4));
    // Lets the coins finish their hop before the lock, so the positions noted below are those of
    // coins at rest.
    Frames(60);
    LevelController::LockAllPickables();
    std::vector<engine::Vector3> where;
    for (CoinPickableBonus* coin : CoinPickableBonus::All()) where.push_back(coin->transform()->position());
    for (ChargePickableBonus* charge : ChargePickableBonus::SpawnedCharges()) EXPECT_FALSE(charge->CanMove());
    Frames(120);
    // No coin may be collected or shifted in 120 frames. The positions are compared exactly, so
    // even a small drift fails.
    ASSERT_EQ(CoinPickableBonus::All().size(), where.size());
    for (size_t i = 0; i < where.size(); ++i)
        EXPECT_EQ(CoinPickableBonus::All()[i]->transform()->position(), where[i]);
    // With coins still on the field the exit does not open, although all enemies are dead.
    EXPECT_FALSE(Exit()->Open());
}

}  // namespace
